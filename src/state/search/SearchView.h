#pragma once

#include "models/category/ContentGrouping.h"
#include "state/ListModelBase.h"
#include "state/browse/BrowseModels.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class SearchGlobals;

// The lines of the results' subject column, one list for the whole column so that the keyboard
// walks it in reading order: a subject's line (its name in its colour, its icon), then one line
// per chapter of that subject ("01." and the chapter's name). `selected` marks every chapter line
// whose name is the selected chapter's, in whichever subject; `firstSubject` is false for the
// subject lines that a rule separates from the subject above.
class SubjectLineModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    struct Line {
        bool chapter = false;
        int subject = 0; // index of the subject in the column
        QString subjectId;
        QString name;    // the subject's or the chapter's name
        QString number;  // "01." for a chapter line
        QString color;   // the subject's colour (#aarrggbb)
        QString icon;    // the subject's picture (a local file, "" for none)
    };
    explicit SubjectLineModel(QObject *parent = nullptr);
    void setLines(QList<Line> lines, const QString &selectedChapter);
    const QList<Line> &lines() const { return m_lines; }

private:
    QList<Line> m_lines;
};

// The content groups of the selected chapter: each group's heading and its tiles.
class ContentGroupModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit ContentGroupModel(QObject *parent = nullptr);
    // The tiles models are owned here and live until the next setGroups.
    void setGroups(const ContentGroups &groups);
    const ContentGroups &groups() const { return m_groups; }
    const QList<ContentTileData> &tilesOf(int group) const;

private:
    ContentGroups m_groups;
    std::vector<std::unique_ptr<ContentListModel>> m_tiles;
};

// What the results view of the search screen shows, made afresh from each result: the subject
// column (subjects in the order of their groups, each with its chapters in order of their first
// item) and the content of the selected chapter of the selected subject, grouped by content
// type. The first subject's first chapter is selected at first.
class SearchView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SearchCubit has one")
    Q_PROPERTY(SubjectLineModel *lines READ lines CONSTANT)
    Q_PROPERTY(ContentGroupModel *groups READ groups CONSTANT)
    Q_PROPERTY(QString selectedSubject READ selectedSubject NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedChapter READ selectedChapter NOTIFY selectionChanged)
public:
    explicit SearchView(QObject *parent = nullptr);

    // A new result (already narrowed by the filter): the first chapter of the first subject. A
    // subject the catalogue does not know is named after its id (getTitleFromID) in grey.
    void setResult(const ContentGroups &subjectGroups, const SearchGlobals &globals);
    // Selects the subject and chapter of a chapter line; other lines change nothing.
    void selectLine(int line);

    SubjectLineModel *lines() { return &m_lines; }
    ContentGroupModel *groups() { return &m_groups; }
    QString selectedSubject() const { return m_selectedSubject; }
    QString selectedChapter() const { return m_selectedChapter; }
    // The item of a tile, or nullptr outside the groups.
    const ContentTileData *tile(int group, int row) const;

Q_SIGNALS:
    void selectionChanged();

private:
    void select(const QString &subjectId, const QString &chapter);

    ContentGroups m_subjectGroups;
    QList<SubjectLineModel::Line> m_lineList;
    SubjectLineModel m_lines;
    ContentGroupModel m_groups;
    QString m_selectedSubject;
    QString m_selectedChapter;
};
