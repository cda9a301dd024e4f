#include "GuardedConnection.h"

#include <algorithm>
#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Serving {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Polls for `events` for at most `wait`; true when the socket is ready (or has failed, which the
// following call then reports).
bool ready(socket_t socket, short events, milliseconds wait)
{
    pollfd entry{socket, events, 0};
    const int waitMs = int(std::clamp<long long>(wait.count(), 0, 1'000'000'000));
    for (;;) {
        const int got = ::poll(&entry, 1, waitMs);
        if (got < 0 && errno == EINTR)
            continue;
        return got > 0;
    }
}

void addressOf(const sockaddr_storage &address, socklen_t length, std::string &ip, int &port)
{
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (::getnameinfo(reinterpret_cast<const sockaddr *>(&address), length, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

} // namespace

GuardedConnection::GuardedConnection(socket_t socket, milliseconds readTimeout, milliseconds writeTimeout)
    : m_socket(socket), m_readTimeout(readTimeout), m_writeTimeout(writeTimeout)
{
}

bool GuardedConnection::awaitRequest(milliseconds idle, const std::atomic<socket_t> &listening)
{
    m_buffer.erase(0, m_consumed);
    m_consumed = 0;
    if (!m_buffer.empty())
        return true;
    // In short steps, so a server that stops is not kept waiting by idle connections.
    const auto until = Clock::now() + idle;
    while (listening != INVALID_SOCKET) {
        const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return false;
        if (ready(m_socket, POLLIN, std::min(left, milliseconds(100)))) {
            m_deadline = Clock::time_point::max();
            return fill(64 * 1024) > 0;
        }
    }
    return false;
}

void GuardedConnection::startRequest(milliseconds allowed) { m_deadline = Clock::now() + allowed; }

GuardedConnection::HeadOutcome GuardedConnection::readHead(size_t maxBytes, RequestHead &head)
{
    for (;;) {
        const std::string_view received = std::string_view(m_buffer).substr(m_consumed);
        if (const auto end = headEnd(received.substr(0, std::min(received.size(), maxBytes)))) {
            head.text.assign(received.substr(0, *end >= 2 ? *end - 2 : 0));
            return HeadOutcome::Complete;
        }
        if (received.size() >= maxBytes)
            return HeadOutcome::TooLarge;
        if (Clock::now() >= m_deadline)
            return HeadOutcome::TimedOut;
        const ssize_t got = fill(maxBytes - received.size());
        if (got == 0)
            return HeadOutcome::Closed;
        if (got < 0)
            return m_timedOut ? HeadOutcome::TimedOut : HeadOutcome::Closed;
    }
}

void GuardedConnection::answerAndClose(const std::string &answer, size_t lingerBytes)
{
    write(answer.data(), answer.size());
    ::shutdown(m_socket, SHUT_WR);
    // A client still sending its refused body would otherwise get a reset before reading the
    // answer; a short, bounded read lets the answer arrive.
    const auto until = Clock::now() + milliseconds(500);
    char sink[4096];
    size_t dropped = 0;
    while (dropped < lingerBytes) {
        const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
        if (left.count() <= 0 || !ready(m_socket, POLLIN, left))
            break;
        const ssize_t got = ::recv(m_socket, sink, sizeof sink, MSG_DONTWAIT);
        if (got <= 0)
            break;
        dropped += size_t(got);
    }
}

std::string GuardedConnection::remoteAddress() const
{
    std::string ip;
    int port = 0;
    get_remote_ip_and_port(ip, port);
    return ip;
}

bool GuardedConnection::waitReadable() const
{
    auto wait = m_readTimeout;
    // Rounded up: a deadline a fraction of a millisecond away is waited for, not taken as gone.
    if (m_deadline != Clock::time_point::max())
        wait = std::min(wait, std::chrono::ceil<milliseconds>(m_deadline - Clock::now()));
    return wait.count() > 0 && ready(m_socket, POLLIN, wait);
}

ssize_t GuardedConnection::fill(size_t size)
{
    m_timedOut = false;
    const size_t had = m_buffer.size();
    m_buffer.resize(had + std::min<size_t>(std::max<size_t>(size, 1), 64 * 1024));
    const auto receive = [&] {
        ssize_t got;
        do
            got = ::recv(m_socket, m_buffer.data() + had, m_buffer.size() - had, MSG_DONTWAIT);
        while (got < 0 && errno == EINTR);
        return got;
    };
    // What has arrived is taken at once; only an empty socket is waited for, within the deadline.
    ssize_t got = receive();
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!waitReadable()) {
            m_timedOut = true;
            m_buffer.resize(had);
            return -1;
        }
        got = receive();
    }
    m_buffer.resize(had + size_t(std::max<ssize_t>(got, 0)));
    return got;
}

bool GuardedConnection::is_readable() const { return m_consumed < m_buffer.size() || waitReadable(); }

bool GuardedConnection::is_writable() const { return ready(m_socket, POLLOUT, m_writeTimeout); }

ssize_t GuardedConnection::read(char *ptr, size_t size)
{
    if (m_consumed == m_buffer.size()) {
        // What the library reads past the head (a body) counts against the same deadline.
        m_buffer.clear();
        m_consumed = 0;
        const ssize_t got = fill(std::max<size_t>(size, 4096));
        if (got <= 0)
            return got;
    }
    const size_t given = std::min(size, m_buffer.size() - m_consumed);
    std::copy_n(m_buffer.data() + m_consumed, given, ptr);
    m_consumed += given;
    return ssize_t(given);
}

ssize_t GuardedConnection::write(const char *ptr, size_t size)
{
    // Sent at once while the socket takes it; a full socket is waited for, at most the write time-out.
    size_t sent = 0;
    while (sent < size) {
        const ssize_t got = ::send(m_socket, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!ready(m_socket, POLLOUT, m_writeTimeout))
                return -1;
            continue;
        }
        if (got <= 0)
            return -1;
        sent += size_t(got);
    }
    return ssize_t(sent);
}

namespace {

// One end of the socket, asked of the system the first time (getpeername or getsockname).
void knowEnd(socket_t socket, int (*ask)(int, sockaddr *, socklen_t *), std::string &ip, int &port, bool &known)
{
    if (known)
        return;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (ask(socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, length, ip, port);
    known = true;
}

} // namespace

void GuardedConnection::get_remote_ip_and_port(std::string &ip, int &port) const
{
    knowEnd(m_socket, ::getpeername, m_remote.ip, m_remote.port, m_remote.known);
    ip = m_remote.ip;
    port = m_remote.port;
}

void GuardedConnection::get_local_ip_and_port(std::string &ip, int &port) const
{
    knowEnd(m_socket, ::getsockname, m_local.ip, m_local.port, m_local.known);
    ip = m_local.ip;
    port = m_local.port;
}

} // namespace Serving
