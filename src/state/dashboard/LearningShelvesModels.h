#pragma once

#include "models/ResumePosition.h"
#include "state/ListModelBase.h"
#include "state/dashboard/LearningShelves.h"

#include <QtQml/qqmlregistration.h>

// The tiles of "Continue learning": the item's name, its subject's name and colour, its kind
// ("video", "audio", "pdf"), how far the pupil got (0..1) and the line that says so.
class ContinueListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { NameRole = Qt::UserRole + 1, SubjectNameRole, ColorRole, KindRole, ProgressRole, ItemKeyRole };
    Q_ENUM(Role)

    explicit ContinueListModel(QObject *parent = nullptr);
    void setPlaces(const QList<ResumePosition> &places);
    const QList<ResumePosition> &places() const { return m_places; }

private:
    QList<ResumePosition> m_places;
};

// The tiles of "Practise next": the topic's name, its subject's name and colour, why it is there
// (LearningShelves::PracticeTile::Reason) and the line that says so in the pupil's language.
class PractiseListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { NameRole = Qt::UserRole + 1, SubjectNameRole, ColorRole, ReasonRole, ReasonLineRole, TopicIdRole };
    Q_ENUM(Role)

    explicit PractiseListModel(QObject *parent = nullptr);
    void setTiles(const QList<LearningShelves::PracticeTile> &tiles);
    const QList<LearningShelves::PracticeTile> &tiles() const { return m_tiles; }

private:
    QList<LearningShelves::PracticeTile> m_tiles;
};
