#pragma once

#include "RelaySettings.h"
#include "ReportStore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

// Sends what the relay holds on to the reports server, on a thread and a connection of its
// own, so serving lessons never waits for it: the same write proxy, routes and bodies the
// pupils' PCs would have sent, with the reports server's token. A row leaves the store only
// after the reports server answered its route with exactly 200; any other answer keeps it for
// the next try, and an unreachable server ends the try. It tries at start, every
// retrySeconds while records wait, and as soon as the machine's network addresses change
// (looked at once a minute); posts are spaced to at most forwardPerSecond, so a backlog of a
// whole term goes out at a pace the server takes. Each try ends by noting its time and result
// in the store (relay_state), for velmora-host --status.
class Forwarder {
public:
    Forwarder(ReportStore &store, const RelaySettings &settings);
    ~Forwarder(); // stops the thread (a post under way ends first)

    // Tries again at once (a network change seen elsewhere).
    void wake();

private:
    void run();
    // One try over every waiting row; the result text for relay_state.
    std::string forwardAll();
    // Waits for the next post's turn under the rate limit; false when stopping.
    bool awaitTurn();
    bool stopping();

    ReportStore &m_store;
    RelaySettings m_settings;
    std::mutex m_mutex;
    std::condition_variable m_wakeup;
    bool m_stop = false;
    bool m_woken = false;
    std::chrono::steady_clock::time_point m_nextPost;
    std::thread m_thread;
};
