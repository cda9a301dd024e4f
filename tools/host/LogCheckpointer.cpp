/*
 * Moves checkpoint work off the thread that commits: logGrew and reopened only set flags under the
 * mutex, and the worker loop in run turns them into calls of checkpoint with the mutex released.
 * The connection is opened lazily by the first checkpoint and belongs to the worker until the
 * destructor has joined it.
 */
#include "LogCheckpointer.h"

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace {

// Pages of log (4 kB each) after which a checkpoint runs: SQLite's own default.
constexpr int kPagesBeforeCheckpoint = 1000;
// How long a checkpoint waits while the writer or a reader holds the store.
constexpr int kBusyTimeoutMs = 10'000;

} // namespace

// m_thread is declared last, so the mutex, the condition variable and the flags are constructed
// before run uses them.
LogCheckpointer::LogCheckpointer(QString path) : m_path(std::move(path)), m_thread([this] { run(); }) {}

LogCheckpointer::~LogCheckpointer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // Must follow the join, since a checkpoint under way still uses m_db; closing a null handle
    // does nothing.
    sqlite3_close_v2(m_db);
}

void LogCheckpointer::logGrew(int pages)
{
    if (pages < kPagesBeforeCheckpoint)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_due = true;
    }
    m_wake.notify_one();
}

void LogCheckpointer::reopened()
{
    std::lock_guard lock(m_mutex);
    // No notify here: the flag waits until logGrew next makes a checkpoint due.
    m_reopen = true;
}

void LogCheckpointer::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_due; });
        if (m_stop)
            return;
        // Cleared before the work, so growth reported during a checkpoint sets it again and brings
        // another round.
        m_due = false;
        const bool reopen = std::exchange(m_reopen, false);
        lock.unlock();
        if (reopen) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
        checkpoint();
        lock.lock();
    }
}

void LogCheckpointer::checkpoint()
{
    if (!m_db) {
        if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "velmora-host: report store: the log cannot be checkpointed: %s\n", sqlite3_errmsg(m_db));
            // SQLite usually hands back a handle even when opening fails, so it is closed; the
            // null makes the next checkpoint try again.
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "velmora-host: report store: checkpoint: %s\n", sqlite3_errmsg(m_db));
}
