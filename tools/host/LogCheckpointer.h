#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

// Copies the relay store's write-ahead log back into the store file, on a thread and a
// connection of its own. SQLite would otherwise do it inside the commit that takes the log past
// a thousand pages, and every delivery queued behind that commit would wait for its page writes
// and its two syncs. A checkpoint here never holds the store's writer up: it copies what no
// reader still needs and leaves the rest for the next one.
class LogCheckpointer {
public:
    // `path`: the store file.
    explicit LogCheckpointer(QString path);
    ~LogCheckpointer(); // stops the thread (a checkpoint under way ends first)
    LogCheckpointer(const LogCheckpointer &) = delete;
    LogCheckpointer &operator=(const LogCheckpointer &) = delete;

    // The log holds `pages` pages after a commit (the writer's hook, on the writer's thread).
    void logGrew(int pages);
    // The store file was set aside and a fresh one opened under the same name: the next
    // checkpoint opens it again.
    void reopened();

private:
    void run();
    void checkpoint();

    const QString m_path;
    sqlite3 *m_db = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_due = false;
    bool m_reopen = false;
    bool m_stop = false;
    std::thread m_thread;
};
