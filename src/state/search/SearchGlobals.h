#pragma once

#include "models/Subject.h"
#include "state/QmlSingleton.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the search screens share: the search text (one for the whole program: the search input
// edits it, SearchCubit searches with it, clearing it puts the screen back to its start), the
// category ids the filter offers, and the subjects of the pupil's class from the subjects
// catalogue (for the names and colours of the results' subjects and the filter's subject list).
// UI thread only.
class SearchGlobals : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(SearchGlobals)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The filter's options: the class's subjects (ids and names, one per id) and the categories
    // (ids and their titles, "Activity videos").
    Q_PROPERTY(QStringList subjectIds READ subjectIds NOTIFY subjectsChanged)
    Q_PROPERTY(QStringList subjectNames READ subjectNames NOTIFY subjectsChanged)
    Q_PROPERTY(QStringList categoryIds READ categoryIds CONSTANT)
    Q_PROPERTY(QStringList categoryTitles READ categoryTitles CONSTANT)
public:
    // The 23 category ids of the filter, in the order it lists them.
    static const QStringList categories;

    explicit SearchGlobals(QObject *parent) : QObject(parent) {}

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    // Every subject record of the pupil's class in the subjects catalogue, across "subjects" and
    // the extra categories, in catalogue order (an id may occur more than once).
    const QList<Subject> &subMapList() const { return m_subMapList; }
    // The same, one per id (the first record of an id wins), in order of first occurrence.
    const QList<Subject> &subjects() const { return m_subjects; }
    std::optional<Subject> subject(const QString &id) const;
    QStringList subjectIds() const;
    QStringList subjectNames() const;
    QStringList categoryIds() const { return categories; }
    QStringList categoryTitles() const;

    // Reads both lists afresh for the signed-in pupil's board, language and class. A record that
    // cannot be read is logged and left out; the others stay.
    void getAllSubjects();

Q_SIGNALS:
    void searchTextChanged();
    void subjectsChanged();

private:
    QString m_searchText;
    QList<Subject> m_subMapList;
    QList<Subject> m_subjects;
};
