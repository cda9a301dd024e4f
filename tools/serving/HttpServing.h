#pragma once

#include "AddressSlots.h"
#include "RequestHead.h"

#include <QString>

#include <httplib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The HTTP side shared by velmora-media and velmora-host, on Debian's cpp-httplib 0.11:
//  - ByteSource: bytes a response reads piece by piece from the server's worker threads.
//  - answerWithBytes: a GET or HEAD answered from a source, with single byte ranges (206,
//    Content-Range, 416), conditional requests (ETag, Last-Modified, 304) and Accept-Ranges.
//  - Listener: an httplib::Server with the settings both servers need and the guards in front
//    of it (below).
namespace Serving {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // Fills out with exactly `length` bytes from offset on; fails with a Failure (the server then
    // drops the connection, so a client never takes a short answer for a whole one).
    virtual void readAt(qint64 offset, char *out, qint64 length) = 0;
};

// A file on this machine, read with positioned reads.
class LocalFileSource final : public ByteSource {
public:
    // Fails with a Failure when the file cannot be opened.
    explicit LocalFileSource(const QString &path);
    ~LocalFileSource() override;
    qint64 size() const override { return m_size; }
    void readAt(qint64 offset, char *out, qint64 length) override;

private:
    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
};

// What makes a stored file's answers cacheable: a strong entity tag and the HTTP date of its
// last change, both from the file's size and modification time.
struct Validators {
    std::string etag;
    std::string lastModified;

    static Validators ofFile(const QString &path);
};

struct BytesAnswer {
    std::shared_ptr<ByteSource> source;
    std::string contentType;
    std::optional<Validators> validators;
};

void answerWithBytes(const httplib::Request &request, httplib::Response &response, BytesAnswer answer);
// A short plain-text answer with that status ("Not Found" …).
void answerStatus(httplib::Response &response, int status);

// A kind of request a server takes, decided from the head alone, before any body is read: the
// method, the path ("" for every path), the largest body it may carry, and a further check of
// the head (a token, say) that answers 0 to admit it or the status to refuse it with.
struct Admission {
    std::string method;
    std::string path;
    size_t maxBodyBytes = 0;
    std::function<int(const RequestHead &)> check;
};

// One request as the request log shows it; the target exactly as it arrived (escape it before
// printing, escapedForLog).
struct RequestRecord {
    std::string remoteAddress;
    std::string method;
    std::string target;
    int status = 0;
};

// An httplib::Server set up for serving files to players and pupils:
//  - each connection holds one worker thread while it is open (the library's model), so the
//    pool is as large as the clients a server expects at once; more wait their turn;
//  - kept-alive connections serve up to keepAliveRequests requests;
//  - the listen backlog is widened from the library's fixed 5, so a burst of clients connecting
//    at once is not dropped and retried a second later;
//  - the port is not shared: the library's default sets SO_REUSEPORT, which would let a second
//    server bind the same port and take half of the connections;
//  - Range headers are answered by answerWithBytes alone: the library's own range handling
//    (which 0.11 applies to every answer, error pages too, without checking the range against
//    the size) is switched off before each request is routed.
// Every machine that reaches a server may be hostile, so each connection is guarded before the
// library reads from it (the library reads a header line or a body of any length into memory,
// and times out each read, never a whole request):
//  - a client address holds at most connectionsPerAddress connections (0: no limit); one more
//    is answered 503 at once and closed;
//  - the head of each request (request line and header fields) is read first, at most
//    maxHeadBytes (431; a longer request line than maxRequestLineBytes, 414), and the whole
//    request, head and body, must arrive within requestSeconds of its first byte (408);
//  - a method and path that no Admission names is answered 405 before its body is read (GET and
//    HEAD of every path are admitted from the start; admit() adds more), a body longer than its
//    admission allows 413, a body without a length 411.
// Each refusal closes the connection.
class Listener : public httplib::Server {
public:
    struct Options {
        int threads = 16;
        int keepAliveRequests = 1000;
        int keepAliveSeconds = 5;
        int readTimeoutSeconds = 5;
        int writeTimeoutSeconds = 30;
        int requestSeconds = 10;
        int connectionsPerAddress = 0;
        size_t maxRequestLineBytes = 8 * 1024;
        size_t maxHeadBytes = 32 * 1024;
    };
    explicit Listener(const Options &options);

    // Binds to address and port (0: a free port); the bound port, or -1 when the address cannot
    // be bound (errno tells why).
    int bindTo(const std::string &address, int port);

    // Takes one more kind of request (call before serving).
    void admit(Admission admission);
    // Called once per request answered, refusals included.
    void setRequestLog(std::function<void(const RequestRecord &)> log);

private:
    bool process_and_close_socket(socket_t socket) override;
    // The status a request with this head is refused with before it reaches the library, or 0.
    int refusal(const RequestHead &head) const;
    std::string allowedMethods(std::string_view path) const;
    void logRequest(const std::string &remoteAddress, const RequestHead &head, int status) const;

    Options m_options;
    std::vector<Admission> m_admitted;
    AddressSlots m_slots;
    std::function<void(const RequestRecord &)> m_log;
};

} // namespace Serving
