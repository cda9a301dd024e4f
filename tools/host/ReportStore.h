#pragma once

#include "RelayRecord.h"
#include "RelayState.h"
#include "StoreStatement.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
class LogCheckpointer;

// The relay's store: "reports.sqlite" in the host's state folder, in the layout of
// RelaySchema.h. What a pupil's PC delivers is answered only once it is committed and synced to
// disk, so a PC that saw 200 may forget its record. Deliveries arriving together share one
// commit and one sync of the write-ahead log: those arriving while the disk syncs wait for it to
// end and then go in one commit, so forty PCs cost a commit and a sync or two, not forty.
// A delivery commits its outbox row alone. The class's usage rows follow a moment later, many
// records in one transaction (countUsage): each usage row touches five indexes at places of their
// own, and written per delivery those pages went to the log again with every commit. Until they
// are counted, relay_state's "uncounted_from" names the first outbox row not yet counted, so a
// kill in between loses no usage: the next start counts from there. The forwarder takes only
// counted rows, so a row never leaves before its usage is in.
// A file that is no readable store (damaged, cut, not SQLite at all) is renamed aside, its name
// followed by ".damaged-<UTC time>", and a fresh store takes its place; the host goes on.
// Safe to use from every thread of the server and from the forwarder.
class ReportStore {
public:
    static QString fileIn(const QString &folder);

    // Opens, creating the folder (private to this user) and the file as needed. Fails with a
    // Failure when the folder or a fresh file cannot be used.
    explicit ReportStore(const QString &folder);
    ~ReportStore();
    ReportStore(const ReportStore &) = delete;
    ReportStore &operator=(const ReportStore &) = delete;

    enum class Outcome {
        Stored,      // new and durable
        AlreadyHeld, // the route held a body already; nothing replaced
        DiskFull,    // nothing stored: no room on the disk
        Failed,      // nothing stored: the store failed otherwise (the log says why)
    };
    // Keeps the body under its route, durably; its usage row follows (countUsage). The route
    // must be one RelayRecord::parseRoute takes and the body a JSON object.
    Outcome deliver(const std::string &route, const std::string &body);
    // Puts the usage rows of every delivery not counted yet into "usage", once per record. Runs
    // on its own a moment after deliveries (kCountAfterMs); a reader that must see every usage
    // row at once calls it first.
    void countUsage();
    static constexpr int kCountAfterMs = 250;

    struct Waiting {
        std::string route;
        std::string body;
    };
    // The oldest rows waiting to be forwarded, at most limit; their usage is counted first.
    std::vector<Waiting> waiting(int limit);
    // The reports server took these routes' bodies: their rows leave, in one commit.
    void forwarded(const std::vector<std::string> &routes);
    // A value of relay_state ("last_forward_ms", "last_forward_result").
    void setState(const std::string &name, const std::string &value);

    // What the store in folder holds, read without changing it (a running host keeps writing).
    // Fails with a Failure when there is no readable store there.
    static RelayState status(const QString &folder);

private:
    struct Pending;
    void open();
    void setAside(const QString &why);
    // The two turns of a delivery, taken by whichever delivering thread finds them free (called
    // with the queue's lock held; each lets it go while it works).
    void commitQueued(std::unique_lock<std::mutex> &queue);
    void syncCommitted(std::unique_lock<std::mutex> &queue);
    void commit(std::vector<Pending *> &batch);
    void commitOnce(std::vector<Pending *> &batch);
    bool syncLog();
    void countUsageLocked(); // with m_dbMutex held
    void runCounter();
    StoreStatement &prepared(std::optional<StoreStatement> &statement, const char *sql);

    QString m_path;
    sqlite3 *m_db = nullptr;
    std::unique_ptr<LogCheckpointer> m_checkpointer;
    int m_logFile = -1;          // the write-ahead log, opened again for syncing it
    std::mutex m_dbMutex;        // one user of the connection at a time
    std::shared_mutex m_fileMutex; // a sync under way keeps the files from being reopened
    // Prepared once per connection: a delivery's commit would otherwise parse its SQL again.
    std::optional<StoreStatement> m_keep;
    std::optional<StoreStatement> m_markUncounted;
    // The first outbox row whose usage is not counted yet (mirrors "uncounted_from").
    std::optional<long long> m_uncountedFrom;
    std::mutex m_counterMutex;
    std::condition_variable m_counterWake;
    bool m_countDue = false;
    bool m_stopCounter = false;
    std::thread m_counter;
    std::mutex m_queueMutex;     // the deliveries' turns, below
    std::vector<Pending *> m_queue;     // waiting for a commit
    std::vector<Pending *> m_committed; // committed, waiting for a sync
    bool m_committing = false;
    bool m_syncing = false;
};
