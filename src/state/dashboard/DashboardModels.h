#pragma once

#include <QtQml/qqmlregistration.h>

#include "state/ListModelBase.h"
#include "state/dashboard/ExtraContent.h"

// The lists of the dashboard screen.

// The pupil's subjects: id, names, the tile's name (the short name capitalised), the picture
// (a file path, or a web address online) and the colour.
class SubjectListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { SubjectIdRole = Qt::UserRole + 1, NameRole, ShortNameRole, TileNameRole, IconRole, ColorRole };
    Q_ENUM(Role)

    explicit SubjectListModel(QObject *parent = nullptr);
    void setSubjects(const QList<Subject> &subjects);
    const QList<Subject> &subjects() const { return m_subjects; }

private:
    QList<Subject> m_subjects;
};

// The tiles of one extra-content strip: the subject's name and id, the picture, the category and
// the count line ("07 Books").
class ExtraTileListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { NameRole = Qt::UserRole + 1, SubjectIdRole, IconRole, CategoryIdRole, CountLineRole };
    Q_ENUM(Role)

    explicit ExtraTileListModel(const QList<ExtraContent> &tiles, QObject *parent = nullptr);
    const QList<ExtraContent> &tiles() const { return m_tiles; }

private:
    QList<ExtraContent> m_tiles;
};

// The extra-content strips: each strip's title and its tiles (an ExtraTileListModel that lives
// as long as the strip list it came with).
class ExtraStripListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { StripTitleRole = Qt::UserRole + 1, TilesRole };
    Q_ENUM(Role)

    explicit ExtraStripListModel(QObject *parent = nullptr);
    void setStrips(const QList<ExtraContentLayoutModel> &strips);
    const QList<ExtraContentLayoutModel> &strips() const { return m_strips; }

private:
    QList<ExtraContentLayoutModel> m_strips;
    QList<ExtraTileListModel *> m_tileModels;
};
