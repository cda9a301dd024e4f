/*
 * Keeps two maps under one mutex: open sessions by the digest of their token, and failed sign-ins
 * by client address. For a sign-in, the caller asks waitBeforeAttempt first, then reports the
 * outcome with attemptFailed or attemptSucceeded, and calls open for a right password. Later
 * requests go through isOpen. There is no timer: stale entries are dropped when a call comes
 * across them or a map is full.
 */
#include "TeacherSessions.h"

#include <QCryptographicHash>
#include <QElapsedTimer>

#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

namespace {

std::string digest(std::string_view token)
{
    return QCryptographicHash::hash(QByteArrayView(token.data(), qsizetype(token.size())), QCryptographicHash::Sha256).toStdString();
}

qint64 steadyNow()
{
    // Set up once, on first use, and shared by later calls, so their times can be compared.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    // Offset so that 0 never means "now" for a fresh clock.
    return clock.elapsed() + 1;
}

} // namespace

TeacherSessions::TeacherSessions(std::function<qint64()> now) : m_now(std::move(now))
{
    if (!m_now)
        m_now = steadyNow;
}

std::string TeacherSessions::open()
{
    unsigned char random[32];
    if (RAND_bytes(random, sizeof random) != 1)
        throw std::runtime_error("no randomness for a session");
    // The URL-safe alphabet without padding gives 43 characters that need no escaping in a cookie.
    const std::string token =
        QByteArray(reinterpret_cast<const char *>(random), sizeof random).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
    const std::lock_guard lock(m_mutex);
    const qint64 now = m_now();
    std::erase_if(m_sessions, [now](const auto &session) { return session.second <= now; });
    // Every session lasts equally long, so the one ending first is also the oldest.
    if (m_sessions.size() >= kMostSessions)
        m_sessions.erase(std::min_element(m_sessions.begin(), m_sessions.end(),
                                          [](const auto &a, const auto &b) { return a.second < b.second; }));
    m_sessions[digest(token)] = now + kLifetimeMs;
    return token;
}

bool TeacherSessions::isOpen(std::string_view token)
{
    if (token.empty())
        return false;
    const std::lock_guard lock(m_mutex);
    const auto found = m_sessions.find(digest(token));
    if (found == m_sessions.end())
        return false;
    // Use does not extend a session; its end stays as open set it.
    if (found->second <= m_now()) {
        m_sessions.erase(found);
        return false;
    }
    return true;
}

void TeacherSessions::close(std::string_view token)
{
    const std::lock_guard lock(m_mutex);
    m_sessions.erase(digest(token));
}

qint64 TeacherSessions::waitBeforeAttempt(const std::string &address)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_paces.find(address);
    return found == m_paces.end() ? 0 : std::max<qint64>(0, found->second.allowedFromMs - m_now());
}

void TeacherSessions::attemptFailed(const std::string &address)
{
    const std::lock_guard lock(m_mutex);
    const qint64 now = m_now();
    forgetOldAddresses(now);
    Pace &pace = m_paces[address];
    ++pace.failures;
    pace.lastFailureMs = now;
    // The third failure gives 0 and a wait of 1 s, the fourth 2 s, the eleventh 256 s; from the
    // twelfth on the limit of 300 s holds. Capping the shift at 20 keeps it from overflowing as
    // failures mount.
    const int beyond = pace.failures - kFreeFailures;
    pace.allowedFromMs = beyond < 0 ? 0 : now + std::min<qint64>(kLongestWaitMs, 1000LL << std::min(beyond, 20));
}

void TeacherSessions::attemptSucceeded(const std::string &address)
{
    const std::lock_guard lock(m_mutex);
    m_paces.erase(address);
}

// The caller must hold m_mutex. Below the limit nothing is dropped, however old.
void TeacherSessions::forgetOldAddresses(qint64 now)
{
    if (m_paces.size() < kMostAddresses)
        return;
    // An address that has not failed for an hour starts afresh; if a flood of addresses still
    // fills the table, the one that failed longest ago goes.
    std::erase_if(m_paces, [now](const auto &entry) { return now - entry.second.lastFailureMs > 60LL * 60 * 1000; });
    while (m_paces.size() >= kMostAddresses)
        m_paces.erase(std::min_element(m_paces.begin(), m_paces.end(), [](const auto &a, const auto &b) {
            return a.second.lastFailureMs < b.second.lastFailureMs;
        }));
}
