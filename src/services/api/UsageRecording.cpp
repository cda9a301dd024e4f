// LocalApiService::saveLocalReport: one usage record and its folding into the aggregates.
#include "services/api/LocalApiService.h"

#include "models/CategoryLocalReport.h"
#include "models/category/CategoryTable.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/Log.h"

#include <QTimer>

#include <cmath>
#include <coroutine>
#include <deque>

namespace {

// Saves take turns: each one reads an aggregate, changes it and writes it back, so two that
// overlapped could both start from the same stored aggregate and one update would be lost. The
// store is reached synchronously today, but the turn-taking does not rely on that.
class SaveTurns {
public:
    struct Turn {
        SaveTurns *turns;
        Turn(SaveTurns *t) : turns(t) {}
        Turn(const Turn &) = delete;
        ~Turn() { turns->next(); }
    };
    struct Awaiter {
        SaveTurns &turns;
        bool await_ready() const noexcept { return !turns.m_busy && (turns.m_busy = true); }
        void await_suspend(std::coroutine_handle<> waiter) { turns.m_waiting.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{*this}; }
    int pending() const { return (m_busy ? 1 : 0) + int(m_waiting.size()); }

private:
    // Hands the turn to the next waiting save (from the event loop, not inside this one's
    // stack), or frees it.
    void next()
    {
        if (m_waiting.empty()) {
            m_busy = false;
            return;
        }
        const auto waiter = m_waiting.front();
        m_waiting.pop_front();
        QTimer::singleShot(0, [waiter] { waiter.resume(); });
    }

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};

SaveTurns &saveTurns()
{
    static SaveTurns turns;
    return turns;
}

// The record's key and time stamp: the save time in ms, moved on by a millisecond while a
// stored record already holds it (two saves within one millisecond must not share a key, or the
// second would overwrite the first). Saves take turns, so the check and the write cannot
// interleave with another save.
QString freshTimestamp(const Box<LocalReport> &records)
{
    qint64 stamp = Clock::instance().nowMs();
    while (records.get(QString::number(stamp)))
        ++stamp;
    return QString::number(stamp);
}

QString joinKey(const QStringList &parts) { return parts.join(u'_'); }

} // namespace

QString LocalApiService::subjectReportKey(const QString &subjectId, const QString &categoryId)
{
    const User &user = UserMgr::user();
    return joinKey({user.id, subjectId, user.language, user.classID, user.boardID, categoryId});
}

QString LocalApiService::categoryReportKey(const QString &categoryId)
{
    const User &user = UserMgr::user();
    return joinKey({user.id, user.language, user.classID, user.boardID, categoryId});
}

int LocalApiService::pendingSaves() { return saveTurns().pending(); }

// The steps write three boxes, each write one store transaction of its own (a box is a database
// file of its own, so the three cannot share one). They run record first, aggregates after: a
// program killed between two steps leaves at worst a record without its aggregates (the
// aggregates only ever count records that exist), never half a record. A kill between steps
// 3 and 4 leaves the category's copy of the subject's records one behind; the next save of that
// subject and category copies them over again.
QCoro::Task<> LocalApiService::saveLocalReport(Category category, Content content, Subject subject, qint64 timeSpentMs,
                                               double mastery, qint64 pageRead, qint64 totalPages)
{
    co_await saveTurns().wait();
    const SaveTurns::Turn turn(&saveTurns());
    try {
        // 1. A use without a category cannot be filed.
        if (category.id.isEmpty())
            throw Failure(Bilingual::categoryNotFound());

        // 2. The record, under its time stamp.
        const User &user = UserMgr::user();
        auto &records = Database::getBox<LocalReport>(Boxes::contentReport);
        LocalReport record;
        record.timestamp = freshTimestamp(records);
        record.board = user.boardID;
        record.language = user.language;
        record.classID = user.classID;
        record.categoryID = category.id;
        record.contentID = content.id;
        record.contentName = content.name;
        record.time = timeSpentMs;
        record.userID = user.id;
        record.platformType = QStringLiteral("windows");
        record.mastery = std::round(mastery * 100.0) / 100.0;
        record.topicName = content.topicName;
        record.topicID = content.topicId;
        record.username = user.fullName;
        record.contentType = getContentTypeWithCategory(category.id);
        record.pagesRead = pageRead;
        record.totalPages = totalPages;
        record.subjectID = subject.id;
        record.subjectName = subject.name;
        record.marks = 0;
        records.put(record.timestamp, record);

        // 3. The subject's aggregate within this category.
        auto &subjects = Database::getBox<SubjectLocalReport>(Boxes::subjectReport);
        const QString subjectKey = subjectReportKey(subject.id, category.id);
        SubjectLocalReport subjectReport;
        if (const auto stored = subjects.get(subjectKey)) {
            subjectReport = stored->copyWith({.reports = stored->reports + QList<LocalReport>{record},
                                              .subjectTimeSpent = stored->subjectTimeSpent + timeSpentMs});
        } else {
            subjectReport = SubjectLocalReport{.subject = subject.toJson(),
                                               .reports = {record},
                                               .subjectTimeSpent = timeSpentMs,
                                               .userID = user.id,
                                               .classID = user.classID,
                                               .languageID = user.language,
                                               .boardID = user.boardID};
        }
        subjects.put(subjectKey, subjectReport);

        // 4. The category's aggregate: the subject's entry takes the subject's records (its
        // time stays the one it was first stored with).
        auto &categories = Database::getBox<CategoryLocalReport>(Boxes::categoryReport);
        const QString categoryKey = categoryReportKey(category.id);
        CategoryLocalReport categoryReport;
        if (const auto stored = categories.get(categoryKey)) {
            QList<SubjectLocalReport> entries = stored->subjectReports;
            const auto *subjectId = subjectReport.subject.if_contains("id");
            auto entry = std::find_if(entries.begin(), entries.end(), [subjectId](const SubjectLocalReport &e) {
                const auto *id = e.subject.if_contains("id");
                return (id == nullptr && subjectId == nullptr) || (id && subjectId && *id == *subjectId);
            });
            if (entry == entries.end())
                entries.append(subjectReport);
            else
                *entry = entry->copyWith({.reports = subjectReport.reports});
            categoryReport = stored->copyWith({.subjectReports = entries});
        } else {
            categoryReport = CategoryLocalReport{.categoryID = category.id,
                                                 .subjectReports = {subjectReport},
                                                 .userID = user.id,
                                                 .classID = user.classID,
                                                 .languageID = user.language,
                                                 .boardID = user.boardID};
        }
        categories.put(categoryKey, categoryReport);

        // 5. Report synchronisation learns that there is something to send.
        RemoteApiService::syncReportController().add();
    } catch (const std::exception &e) {
        qCWarning(lcReports).noquote() << "Usage record of" << content.id << "-" << failureText(e);
    }
}
