/*
 * Holds the search text and builds the subject lists the search screen reads. getAllSubjects walks
 * the catalogue by board, language, category and class, collects the readable records, then
 * derives from them the list with one subject per id. The lookup by id and the lists of ids and
 * names read that second list, so they are empty until the first read and change with each later
 * one.
 */
#include "state/search/SearchGlobals.h"

#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/text/TextUtils.h"

#include <QSet>
#include <boost/json.hpp>

const QStringList SearchGlobals::categories{
    QStringLiteral("activity_videos"),      QStringLiteral("life_skills"),         QStringLiteral("video_practicals"),
    QStringLiteral("extra_video_practicals"), QStringLiteral("video_lessons"),     QStringLiteral("puzzle_multimedia"),
    QStringLiteral("extra_activity_videos"), QStringLiteral("audio_books"),        QStringLiteral("digital_charts"),
    QStringLiteral("books"),                QStringLiteral("extra_books"),         QStringLiteral("timelines"),
    QStringLiteral("books_ncert"),          QStringLiteral("books_notes"),         QStringLiteral("worksheets"),
    QStringLiteral("classroom_activities"), QStringLiteral("puzzles_pdf"),         QStringLiteral("syllabus_comic_books"),
    QStringLiteral("sample_papers"),        QStringLiteral("practice"),            QStringLiteral("tests"),
    QStringLiteral("simulation_content"),   QStringLiteral("extra_simulation_content"),
};

void SearchGlobals::setSearchText(const QString &text)
{
    // Writing the same text again emits nothing, so an input that writes back the value it was
    // just given causes no loop.
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

std::optional<Subject> SearchGlobals::subject(const QString &id) const
{
    for (const auto &subject : m_subjects)
        if (subject.id == id)
            return subject;
    return std::nullopt;
}

QStringList SearchGlobals::subjectIds() const
{
    QStringList ids;
    for (const auto &subject : m_subjects)
        ids << subject.id;
    return ids;
}

// Runs in the same order as subjectIds, so a position in one list names the same subject in the
// other.
QStringList SearchGlobals::subjectNames() const
{
    QStringList names;
    for (const auto &subject : m_subjects)
        names << subject.name;
    return names;
}

QStringList SearchGlobals::categoryTitles() const
{
    QStringList titles;
    for (const auto &id : categories)
        titles << getTitleFromID(id);
    return titles;
}

void SearchGlobals::getAllSubjects()
{
    // Read afresh on every visit: a pupil who changed class meanwhile sees the subjects of the
    // new class only, and the lists do not grow with every visit.
    m_subMapList.clear();
    m_subjects.clear();
    const User &pupil = UserMgr::user();
    try {
        const auto *board = ContentMgr::allSubjects.if_contains(pupil.boardID.toStdString());
        // Each level is tested before the next is opened, because get_object does not check the
        // kind of value itself. A missing board leaves language null, which the test below turns
        // into a failure.
        const auto *language = board && board->is_object() ? board->get_object().if_contains(pupil.language.toStdString()) : nullptr;
        if (!language || !language->is_object())
            throw Failure(QStringLiteral("The subjects catalogue has nothing for %1/%2").arg(pupil.boardID, pupil.language));
        const std::string classId = pupil.classID.toStdString();
        for (const auto &byCategory : language->get_object()) {
            const auto *classes = byCategory.value().if_object();
            // A category that has nothing for this class is ordinary and is passed over without a
            // log line.
            const auto *records = classes ? classes->if_contains(classId) : nullptr;
            if (!records || !records->is_array())
                continue;
            for (const auto &record : records->get_array()) {
                // Caught per record, so one bad record does not end the walk over the rest.
                try {
                    if (!record.is_object())
                        throw Failure(QStringLiteral("A subject record is not an object"));
                    m_subMapList.append(Subject::fromJson(record.get_object()));
                } catch (const std::exception &e) {
                    qCWarning(lcState).noquote() << "Search subjects:" << failureText(e);
                }
            }
        }
    } catch (const std::exception &e) {
        // When board or language is missing, both lists stay empty as cleared above; subjects of
        // an earlier class do not linger.
        qCWarning(lcState).noquote() << "Search subjects:" << failureText(e);
    }
    // Subjects listed under several categories are reduced to their first record: ids 5, 7, 5
    // become 5, 7, with the name and colour of the first 5.
    QSet<QString> seen;
    for (const auto &subject : m_subMapList) {
        if (!seen.contains(subject.id)) {
            seen.insert(subject.id);
            m_subjects.append(subject);
        }
    }
    // Sent after a failed read too, so the filter drops the subjects it showed before.
    Q_EMIT subjectsChanged();
}

#include "moc_SearchGlobals.cpp"
