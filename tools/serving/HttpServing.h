#pragma once

#include <QString>

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

// The HTTP side shared by velmora-media and velmora-host, on Debian's cpp-httplib 0.11:
//  - ByteSource: bytes a response reads piece by piece from the server's worker threads.
//  - answerWithBytes: a GET or HEAD answered from a source, with single byte ranges (206,
//    Content-Range, 416), conditional requests (ETag, Last-Modified, 304) and Accept-Ranges.
//  - Listener: an httplib::Server with the settings both servers need (below).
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
class Listener : public httplib::Server {
public:
    struct Options {
        int threads = 16;
        int keepAliveRequests = 1000;
        int keepAliveSeconds = 5;
        int writeTimeoutSeconds = 30;
    };
    explicit Listener(const Options &options);

    // Binds to address and port (0: a free port); the bound port, or -1 when the address cannot
    // be bound (errno tells why).
    int bindTo(const std::string &address, int port);
};

} // namespace Serving
