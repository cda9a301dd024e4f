#include "ReportStore.h"

#include "LogCheckpointer.h"
#include "RelayRecord.h"
#include "RelaySchema.h"
#include "StateFolder.h"

#include "util/Failure.h"
#include "util/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <boost/json/parse.hpp>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// How long an operation waits while another connection (velmora-host --status) reads.
constexpr int kBusyTimeoutMs = 10'000;

long long nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// relay_state's name for the first outbox row whose usage is not counted yet.
constexpr const char *kUncountedFrom = "uncounted_from";

} // namespace

// One delivery on its way, on the stack of the thread that serves it. The flags change under the
// queue's lock; `wake` is told when this delivery may go on (done) or has a turn to take.
struct ReportStore::Pending {
    const std::string &route;
    const std::string &body;
    Outcome outcome = Outcome::Failed;
    bool committed = false;
    bool done = false;
    std::condition_variable wake;
};

QString ReportStore::fileIn(const QString &folder) { return HostState::reportStorePath(folder); }

ReportStore::ReportStore(const QString &folder) : m_path(fileIn(folder))
{
    PrivateFiles::makeOwnDirectory(folder);
    try {
        open();
    } catch (const StoreFailure &error) {
        if (!error.damaged())
            throw;
        setAside(error.text());
    }
    m_checkpointer = std::make_unique<LogCheckpointer>(m_path);
    m_counter = std::thread([this] { runCounter(); });
}

ReportStore::~ReportStore()
{
    {
        std::lock_guard lock(m_counterMutex);
        m_stopCounter = true;
    }
    m_counterWake.notify_one();
    m_counter.join();
    // What came in since the last count is counted now rather than at the next start.
    countUsage();
    // Its connection closes first: the last one to close puts the whole log into the file.
    m_checkpointer.reset();
    m_keep.reset();
    m_markUncounted.reset();
    sqlite3_close_v2(m_db);
    if (m_logFile >= 0)
        ::close(m_logFile);
}

void ReportStore::open()
{
    m_keep.reset();
    m_markUncounted.reset();
    m_uncountedFrom.reset();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    {
        std::unique_lock files(m_fileMutex);
        if (m_logFile >= 0)
            ::close(m_logFile);
        m_logFile = -1;
    }
    // The pupils' usage is theirs: the file is readable by this user only, never a link.
    PrivateFiles::ensureFile(m_path);
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw StoreFailure(m_db, "open");
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // A commit does not sync the log itself: deliveries sync it in a turn of their own
    // (syncCommitted), so the next commit need not wait for the disk. SQLite still syncs around
    // each checkpoint, which keeps the file whole whatever the moment of a kill or power cut.
    storeExec(m_db, "PRAGMA journal_mode=WAL");
    storeExec(m_db, "PRAGMA synchronous=NORMAL");
    // The log goes back into the file on the checkpointer's thread, not inside a commit.
    storeExec(m_db, "PRAGMA wal_autocheckpoint=0");
    sqlite3_wal_hook(
        m_db,
        [](void *store, sqlite3 *, const char *, int pages) {
            if (auto *checkpointer = static_cast<ReportStore *>(store)->m_checkpointer.get())
                checkpointer->logGrew(pages);
            return SQLITE_OK;
        },
        this);
    // A term of a class is some hundred megabytes, its indexes taking each delivery to a page of
    // their own: a larger cache than SQLite's 2 MB keeps those pages from being read back again.
    storeExec(m_db, "PRAGMA cache_size=-16384");
    // Damage in the middle of the file would otherwise surface only when a later query reads
    // that page, as failures of deliveries long after the start.
    {
        StoreStatement check(m_db, "PRAGMA quick_check(1)");
        if (check.step() && check.utf8(0) != "ok") {
            const QString verdict = QString::fromStdString(check.utf8(0)).replace(u'\n', QStringLiteral("; "));
            throw StoreFailure(QStringLiteral("the file is damaged (%1)").arg(verdict), SQLITE_CORRUPT);
        }
    }
    storeExec(m_db, "BEGIN IMMEDIATE");
    try {
        StoreStatement version(m_db, "PRAGMA user_version");
        const int found = version.step() ? int(version.integer(0)) : 0;
        if (found > RelaySchema::kRelaySchemaVersion)
            throw Failure(QStringLiteral("report store: %1 was written by a later release (format %2)").arg(m_path).arg(found));
        storeExec(m_db, RelaySchema::kCreate);
        storeExec(m_db, ("PRAGMA user_version = " + std::to_string(RelaySchema::kRelaySchemaVersion)).c_str());
        StoreStatement uncounted(m_db, "SELECT CAST(value AS INTEGER) FROM relay_state WHERE name = ?1");
        if (uncounted.bind(1, std::string_view(kUncountedFrom)).step())
            m_uncountedFrom = uncounted.integer(0);
        storeExec(m_db, "COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // The host was stopped before it counted what it had taken last: counted before anything
    // else reads or forwards the store. Should that fail, the forwarder's first read tries again.
    try {
        countUsageLocked();
    } catch (const StoreFailure &error) {
        if (error.damaged())
            throw;
        std::fprintf(stderr, "velmora-host: counting the class's usage: %s\n", error.what());
    }
    // The connection keeps its log open, and in place, while it is open; syncing any descriptor
    // of the file puts what the commits wrote into it on the disk.
    const QByteArray log = QFile::encodeName(m_path + QStringLiteral("-wal"));
    std::unique_lock files(m_fileMutex);
    m_logFile = ::open(log.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (m_logFile < 0)
        throw Failure(QStringLiteral("report store: %1: %2").arg(QString::fromLocal8Bit(log), QString::fromLocal8Bit(std::strerror(errno))));
}

bool ReportStore::syncLog()
{
    std::shared_lock files(m_fileMutex);
    if (m_logFile < 0)
        return false;
    while (::fdatasync(m_logFile) != 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "velmora-host: report store: syncing the log failed: %s\n", std::strerror(errno));
            return false;
        }
    }
    return true;
}

void ReportStore::setAside(const QString &why)
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    const QString aside = m_path + QStringLiteral(".damaged-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    std::fprintf(stderr, "velmora-host: %s; the report store is set aside as %s and started afresh\n", why.toUtf8().constData(),
                 aside.toUtf8().constData());
    // The log and its index go with the file they belong to, so the fresh store starts clean.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(m_path + suffix) && !QFile::rename(m_path + suffix, aside + suffix))
            QFile::remove(m_path + suffix);
    }
    open();
    if (m_checkpointer)
        m_checkpointer->reopened();
}

ReportStore::Outcome ReportStore::deliver(const std::string &route, const std::string &body)
{
    Pending pending{route, body};
    std::unique_lock queue(m_queueMutex);
    m_queue.push_back(&pending);
    while (!pending.done) {
        // No commit while the log syncs: the deliveries arriving meanwhile share one commit after
        // it, instead of a commit each, and the delivery that commits goes on to sync them.
        if (!pending.committed && !m_committing && !m_syncing)
            commitQueued(queue);
        else if (pending.committed && !m_syncing)
            syncCommitted(queue);
        else
            pending.wake.wait(queue);
    }
    return pending.outcome;
}

void ReportStore::commitQueued(std::unique_lock<std::mutex> &queue)
{
    // This delivery commits for every one queued so far, its own included.
    m_committing = true;
    std::vector<Pending *> batch;
    batch.swap(m_queue);
    queue.unlock();
    commit(batch);
    queue.lock();
    m_committing = false;
    for (Pending *pending : batch) {
        pending->committed = true;
        if (pending->outcome == Outcome::Stored || pending->outcome == Outcome::AlreadyHeld) {
            // A route held already may have come in a commit whose sync has not ended: it is
            // answered after the next sync too.
            m_committed.push_back(pending);
        } else {
            pending->done = true;
            pending->wake.notify_one();
        }
    }
    // The sync turn goes to one of the committed when free (else the delivery syncing now hands
    // it on), and those who queued meanwhile commit once it ended. With nothing to sync, they
    // commit now.
    if (!m_committed.empty()) {
        if (!m_syncing)
            m_committed.front()->wake.notify_one();
    } else if (!m_queue.empty()) {
        m_queue.front()->wake.notify_one();
    }
}

void ReportStore::syncCommitted(std::unique_lock<std::mutex> &queue)
{
    // Everything committed before the sync starts is on the disk once it returns.
    m_syncing = true;
    std::vector<Pending *> synced;
    synced.swap(m_committed);
    queue.unlock();
    const bool onDisk = syncLog();
    queue.lock();
    m_syncing = false;
    for (Pending *pending : synced) {
        if (!onDisk)
            pending->outcome = Outcome::Failed;
        pending->done = true;
        pending->wake.notify_one();
    }
    if (!m_committing && !m_queue.empty())
        m_queue.front()->wake.notify_one();
    if (!m_committed.empty())
        m_committed.front()->wake.notify_one();
}

void ReportStore::commit(std::vector<Pending *> &batch)
{
    std::lock_guard db(m_dbMutex);
    for (int attempt = 0;; ++attempt) {
        try {
            commitOnce(batch);
            return;
        } catch (const StoreFailure &error) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            const Outcome outcome = error.full() ? Outcome::DiskFull : Outcome::Failed;
            for (Pending *pending : batch)
                pending->outcome = outcome;
            if (error.damaged() && attempt == 0) {
                try {
                    setAside(error.text());
                    continue;
                } catch (const std::exception &reopen) {
                    std::fprintf(stderr, "velmora-host: %s\n", reopen.what());
                    return;
                }
            }
            std::fprintf(stderr, "velmora-host: %s\n", error.what());
            return;
        } catch (const std::exception &error) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            for (Pending *pending : batch)
                pending->outcome = Outcome::Failed;
            std::fprintf(stderr, "velmora-host: %s\n", error.what());
            return;
        }
    }
}

StoreStatement &ReportStore::prepared(std::optional<StoreStatement> &statement, const char *sql)
{
    if (!statement)
        statement.emplace(m_db, sql);
    statement->reset();
    return *statement;
}

void ReportStore::commitOnce(std::vector<Pending *> &batch)
{
    if (!m_db)
        throw Failure(QStringLiteral("report store: not open"));
    storeExec(m_db, "BEGIN IMMEDIATE");
    const long long received = nowMs();
    std::optional<long long> firstStored;
    std::vector<Outcome> outcomes;
    for (Pending *pending : batch) {
        prepared(m_keep, "INSERT OR IGNORE INTO outbox(route, body, received_ms) VALUES (?1, ?2, ?3)")
            .bind(1, pending->route)
            .bind(2, pending->body)
            .bind(3, received)
            .step();
        const bool stored = sqlite3_changes(m_db) != 0;
        outcomes.push_back(stored ? Outcome::Stored : Outcome::AlreadyHeld);
        if (stored && !firstStored)
            firstStored = sqlite3_last_insert_rowid(m_db);
    }
    // The first row left to count is named in the same commit that stores it.
    const bool marks = firstStored && !m_uncountedFrom;
    if (marks) {
        prepared(m_markUncounted, "INSERT OR REPLACE INTO relay_state(name, value) VALUES (?1, ?2)")
            .bind(1, std::string_view(kUncountedFrom))
            .bind(2, std::to_string(*firstStored))
            .step();
    }
    storeExec(m_db, "COMMIT");
    for (size_t i = 0; i < batch.size(); ++i)
        batch[i]->outcome = outcomes[i];
    if (marks) {
        m_uncountedFrom = firstStored;
        {
            std::lock_guard lock(m_counterMutex);
            m_countDue = true;
        }
        m_counterWake.notify_one();
    }
}

void ReportStore::countUsage()
{
    std::lock_guard db(m_dbMutex);
    try {
        countUsageLocked();
    } catch (const std::exception &error) {
        // Left named in relay_state: the next count, or the next start, tries again.
        std::fprintf(stderr, "velmora-host: counting the class's usage: %s\n", error.what());
    }
}

void ReportStore::countUsageLocked()
{
    if (!m_uncountedFrom || !m_db)
        return;
    storeExec(m_db, "BEGIN IMMEDIATE");
    try {
        StoreStatement rows(m_db, "SELECT route, body, received_ms FROM outbox WHERE rowid >= ?1 ORDER BY rowid");
        rows.bind(1, *m_uncountedFrom);
        StoreStatement count(m_db,
                             "INSERT OR IGNORE INTO usage(record, app_id, user_id, username, class, board, language, subject_id, "
                             "subject_name, category_id, content_type, content_id, content_name, topic_id, topic_name, time_ms, "
                             "mastery, pages_read, total_pages, at_ms, received_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                             "?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)");
        while (rows.step()) {
            // Both were checked when the row was delivered.
            const auto route = RelayRecord::parseRoute(rows.utf8(0));
            boost::system::error_code error;
            const auto body = boost::json::parse(rows.utf8(1), error);
            if (!route || error || !body.is_object())
                continue;
            // A record's other route may have come first: its usage row is there already.
            const RelayRecord::Usage u = RelayRecord::usageOf(*route, body.get_object());
            count.reset();
            count.bind(1, u.record).bind(2, u.appID).bind(3, u.userID).bind(4, u.username).bind(5, u.klass).bind(6, u.board);
            count.bind(7, u.language).bind(8, u.subjectID).bind(9, u.subjectName).bind(10, u.categoryID).bind(11, u.contentType);
            count.bind(12, u.contentID).bind(13, u.contentName).bind(14, u.topicID).bind(15, u.topicName).bind(16, u.timeMs);
            count.bind(17, u.mastery).bind(18, u.pagesRead).bind(19, u.totalPages).bind(20, u.atMs).bind(21, rows.integer(2));
            count.step();
        }
        StoreStatement(m_db, "DELETE FROM relay_state WHERE name = ?1").bind(1, std::string_view(kUncountedFrom)).step();
        storeExec(m_db, "COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    m_uncountedFrom.reset();
}

void ReportStore::runCounter()
{
    std::unique_lock lock(m_counterMutex);
    while (!m_stopCounter) {
        m_counterWake.wait(lock, [this] { return m_stopCounter || m_countDue; });
        // A moment's deliveries are counted together.
        if (m_counterWake.wait_for(lock, std::chrono::milliseconds(kCountAfterMs), [this] { return m_stopCounter; }))
            break;
        m_countDue = false;
        lock.unlock();
        countUsage();
        lock.lock();
    }
}

std::vector<ReportStore::Waiting> ReportStore::waiting(int limit)
{
    std::lock_guard db(m_dbMutex);
    // A row that left before its usage was counted would be missing from the class page for good.
    countUsageLocked();
    // In the order the rows came: a row's rowid grows with each insert and is never reused while
    // a later row is there, so this reads the oldest by the table's own key. Ordering by
    // received_ms would sort the whole backlog, bodies and all, on every read of a few hundred.
    StoreStatement query(m_db, "SELECT route, body FROM outbox ORDER BY rowid LIMIT ?1");
    query.bind(1, (long long)limit);
    std::vector<Waiting> rows;
    while (query.step())
        rows.push_back({query.utf8(0), query.utf8(1)});
    return rows;
}

void ReportStore::forwarded(const std::vector<std::string> &routes)
{
    std::lock_guard db(m_dbMutex);
    storeExec(m_db, "BEGIN IMMEDIATE");
    try {
        StoreStatement remove(m_db, "DELETE FROM outbox WHERE route = ?1");
        for (const std::string &route : routes) {
            remove.reset();
            remove.bind(1, route).step();
        }
        storeExec(m_db, "COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // A removal lost to a power cut only sends those rows again, which the reports server takes
    // as the same records; synced all the same, so the store says what was sent.
    syncLog();
}

void ReportStore::setState(const std::string &name, const std::string &value)
{
    std::lock_guard db(m_dbMutex);
    StoreStatement(m_db, "INSERT OR REPLACE INTO relay_state(name, value) VALUES (?1, ?2)").bind(1, name).bind(2, value).step();
}

RelayState ReportStore::status(const QString &folder)
{
    const QString path = fileIn(folder);
    if (!QFile::exists(path))
        throw Failure(QStringLiteral("no report store in %1").arg(folder));
    sqlite3 *db = nullptr;
    const auto close = qScopeGuard([&db] { sqlite3_close_v2(db); });
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw StoreFailure(db, "open");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return RelayState::read(db);
}
