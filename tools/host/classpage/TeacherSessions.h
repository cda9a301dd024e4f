#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

// The teacher's signed-in browsers and the pace of sign-in attempts, both in the host's memory
// (a restarted host asks for the password again).
//  - A session is a random token in an HttpOnly cookie; only its SHA-256 is kept, so nothing in
//    memory lets one forge a cookie. It lasts a school day (kLifetimeMs) from sign-in.
//  - Attempts are paced per client address: after kFreeFailures wrong passwords in a row that
//    address waits a second before its next attempt, and twice as long after each further wrong
//    one (up to kLongestWaitMs); a right password starts it afresh.
//    While an address waits, its attempts are refused without looking at the password, so a
//    guesser gains nothing by trying faster.
class TeacherSessions {
public:
    static constexpr qint64 kLifetimeMs = 10LL * 60 * 60 * 1000;
    static constexpr int kFreeFailures = 3;
    static constexpr qint64 kLongestWaitMs = 5LL * 60 * 1000;
    // Bounds on what a flood of clients can make the host remember.
    static constexpr size_t kMostSessions = 64;
    static constexpr size_t kMostAddresses = 4096;

    // now: milliseconds on any steady scale (tests pass their own clock).
    explicit TeacherSessions(std::function<qint64()> now = {});

    // A new session; its token for the cookie. The oldest session ends when there are too many.
    std::string open();
    bool isOpen(std::string_view token);
    void close(std::string_view token);

    // Milliseconds before `address` may try a password again; 0: now.
    qint64 waitBeforeAttempt(const std::string &address);
    void attemptFailed(const std::string &address);
    void attemptSucceeded(const std::string &address);

private:
    struct Pace {
        int failures = 0;
        qint64 lastFailureMs = 0;
        qint64 allowedFromMs = 0;
    };
    void forgetOldAddresses(qint64 now);

    std::function<qint64()> m_now;
    std::mutex m_mutex;
    std::map<std::string, qint64> m_sessions; // SHA-256 of the token → when it ends
    std::map<std::string, Pace> m_paces;
};
