#pragma once

#include "RequestHead.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>

// One accepted connection as the HTTP library reads and writes it, with what the library's own
// socket stream lacks: the head of each request is read here first, up to a size cap, so the
// server can refuse a request before the library reads any of it; and a whole request (head and
// body) must arrive within a deadline, not only each read within the read time-out, so a client
// that sends a byte every few seconds cannot hold a worker for ever. Bytes read past a head (a
// body, a next request) are kept and given to the library first.
namespace Serving {

class GuardedConnection final : public httplib::Stream {
public:
    GuardedConnection(socket_t socket, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout);

    // Waits up to `idle` for the first byte of a next request; false when none comes, the client
    // closed, or `listening` was closed (the server stops).
    bool awaitRequest(std::chrono::milliseconds idle, const std::atomic<socket_t> &listening);
    // Starts the next request's deadline: its head and body must have arrived within `allowed`.
    void startRequest(std::chrono::milliseconds allowed);

    enum class HeadOutcome { Complete, Closed, TooLarge, TimedOut };
    // Reads the head of the request whose first byte is there, up to maxBytes; on Complete,
    // head holds it (the bytes stay buffered for the library to read again).
    HeadOutcome readHead(size_t maxBytes, RequestHead &head);

    // Writes a whole short answer and closes this side; what the client still sends is read and
    // dropped for a moment (at most lingerBytes), so it sees the answer instead of a reset.
    void answerAndClose(const std::string &answer, size_t lingerBytes = 64 * 1024);

    std::string remoteAddress() const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_socket; }

private:
    // Waits until the socket is readable, at most the read time-out and never past the deadline.
    bool waitReadable() const;
    // Reads what the socket has (at most `size`) into the buffer; the bytes read, 0 at the end,
    // -1 on failure or time-out (m_timedOut tells which).
    ssize_t fill(size_t size);

    socket_t m_socket;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_writeTimeout;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::time_point::max();
    std::string m_buffer;
    size_t m_consumed = 0; // bytes of m_buffer the library has read
    bool m_timedOut = false;
    // The socket's two ends, asked of the system once: the library asks for them on every request.
    struct Address {
        std::string ip;
        int port = 0;
        bool known = false;
    };
    mutable Address m_remote;
    mutable Address m_local;
};

} // namespace Serving
