/*
 * Answers requests from a byte source, and runs the connection loop that stands in front of the
 * HTTP library. For each socket, process_and_close_socket takes a slot for the client's address,
 * reads a head, lets refusal judge it, and only then hands the connection to the library's
 * process_request. answerWithBytes settles the validators first, then the range, and leaves a
 * content provider that pulls pieces from the source while the body is sent. Admissions and the
 * log must be set before serving, because worker threads read them without a lock.
 */
#include "HttpServing.h"

#include "ByteRange.h"
#include "GuardedConnection.h"

#include "util/Failure.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Serving {

namespace {

// The most that one provider call reads, so a response's buffer stays at 256 KiB however large the
// file is.
constexpr qint64 kPiece = 256 * 1024;

// RFC 7231 date, built by hand: strftime would follow the locale the process runs in.
std::string httpDate(qint64 secondsSinceEpoch)
{
    // Indexed by tm_wday (0 is Sunday) and tm_mon (0 is January). Second 0 gives "Thu, 01 Jan 1970
    // 00:00:00 GMT".
    static const char *const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const time_t t = time_t(secondsSinceEpoch);
    struct tm utc {};
    // The _r form writes to our own struct; gmtime's shared one could be overwritten by another
    // worker thread.
    gmtime_r(&t, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// If-None-Match: "*" or a list of tags, compared weakly (a W/ prefix ignored).
bool noneMatchHits(std::string_view header, const std::string &etag)
{
    const auto bare = [](std::string_view tag) {
        tag = trimmed(tag);
        if (tag.starts_with("W/"))
            tag.remove_prefix(2);
        return tag;
    };
    size_t start = 0;
    while (start <= header.size()) {
        const size_t comma = header.find(',', start);
        // Each round takes the text up to the next comma: for the header "a", W/"b" the tags tried
        // are "a" and then "b". Empty items are skipped, so a stray comma never matches.
        const std::string_view tag = trimmed(header.substr(start, comma == std::string_view::npos ? header.npos : comma - start));
        if (tag == "*" || (!tag.empty() && bare(tag) == bare(etag)))
            return true;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return false;
}

// Whether the request's validators say the client's copy is current (answer 304). An entity
// tag decides when the client sent one; otherwise the date, compared exactly as sent back.
bool notModified(const httplib::Request &request, const Validators &validators)
{
    if (request.has_header("If-None-Match"))
        return noneMatchHits(request.get_header_value("If-None-Match"), validators.etag);
    if (request.has_header("If-Modified-Since"))
        return trimmed(request.get_header_value("If-Modified-Since")) == validators.lastModified;
    return false;
}

// If-Range: the range holds only while the client's copy is the current one.
bool rangeStillApplies(const httplib::Request &request, const std::optional<Validators> &validators)
{
    if (!request.has_header("If-Range"))
        return true;
    // Without validators there is nothing to prove the client's copy current, so the range is
    // dropped and the whole is sent.
    if (!validators)
        return false;
    // The header's text is kept: a view of the temporary copy get_header_value returns would
    // dangle before the comparison.
    const std::string header = request.get_header_value("If-Range");
    const std::string_view condition = trimmed(header);
    // Unlike If-None-Match, no W/ prefix is removed: a weak tag does not equal the strong one from
    // ofFile, and the client gets the whole instead of a part that may not fit its copy.
    return condition == validators->etag || condition == validators->lastModified;
}

} // namespace

LocalFileSource::LocalFileSource(const QString &path) : m_path(path)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A throwing constructor runs no destructor, which is fine here because no descriptor is open
    // yet.
    if (m_fd < 0)
        throw Failure(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // The size is taken once, at opening; ranges and lengths are worked out from it even if the
    // file changes later. Moving the file position does no harm, as readAt never uses it.
    const off_t end = ::lseek(m_fd, 0, SEEK_END);
    m_size = end < 0 ? 0 : qint64(end);
}

LocalFileSource::~LocalFileSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// pread carries its own offset, so calls do not disturb each other through a shared file position.
// It may return less than asked, hence the loop until all of length is filled.
void LocalFileSource::readAt(qint64 offset, char *out, qint64 length)
{
    while (length > 0) {
        const ssize_t got = ::pread(m_fd, out, size_t(length), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // 0 means the end of the file came before length was reached, so the file has shrunk since
        // it was opened.
        if (got <= 0)
            throw Failure(QStringLiteral("%1: %2").arg(m_path, got < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                                                      : QStringLiteral("the file got shorter")));
        out += got;
        offset += got;
        length -= got;
    }
}

Validators Validators::ofFile(const QString &path)
{
    const QFileInfo info(path);
    const qint64 modifiedMs = info.lastModified().toMSecsSinceEpoch();
    char tag[64];
    // Size and milliseconds in hex: 4096 bytes changed at 1000 ms give "1000-3e8", quotes
    // included. Milliseconds tell apart two changes within one second, which Last-Modified cannot.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(info.size()),
                  static_cast<unsigned long long>(modifiedMs));
    return {tag, httpDate(modifiedMs / 1000)};
}

void answerStatus(httplib::Response &response, int status)
{
    response.status = status;
    const char *text = status == 404   ? "Not Found\n"
                       : status == 405 ? "Method Not Allowed\n"
                       : status == 416 ? "Range Not Satisfiable\n"
                       : status == 503 ? "Service Unavailable\n"
                                       : "Error\n";
    response.set_content(text, "text/plain");
}

void answerWithBytes(const httplib::Request &request, httplib::Response &response, BytesAnswer answer)
{
    const qint64 size = answer.source->size();
    response.set_header("Accept-Ranges", "bytes");
    // The headers are set before the comparison, so a 304 carries them too. It returns before
    // Range is looked at: a client whose copy is current needs no part of it.
    if (answer.validators) {
        response.set_header("ETag", answer.validators->etag);
        response.set_header("Last-Modified", answer.validators->lastModified);
        if (notModified(request, *answer.validators)) {
            response.status = 304;
            return;
        }
    }
    RangeRequest range;
    // When If-Range does not hold, range keeps its default outcome, Whole, and the answer below is
    // a plain 200.
    if (request.has_header("Range") && rangeStillApplies(request, answer.validators))
        range = parseRange(request.get_header_value("Range"), size);
    if (range.outcome == RangeRequest::Unsatisfiable) {
        response.set_header("Content-Range", contentRange(range, size));
        answerStatus(response, 416);
        return;
    }
    qint64 first = 0;
    qint64 length = size;
    response.status = 200;
    if (range.outcome == RangeRequest::Part) {
        response.status = 206;
        response.set_header("Content-Range", contentRange(range, size));
        first = range.first;
        length = range.length();
    }
    // Only an empty source gets here, since a Part spans at least one byte.
    if (length == 0) {
        response.set_content(std::string(), answer.contentType);
        return;
    }
    // The provider runs after this function has returned, so the lambda shares ownership of the
    // source and keeps it open until the response lets go of it.
    auto source = std::move(answer.source);
    response.set_content_provider(
        size_t(length), answer.contentType,
        [source, first, buffer = std::make_shared<std::string>()](size_t offset, size_t remaining, httplib::DataSink &sink) {
            try {
                // offset counts from the start of the part, not of the source. For a part of
                // 300000 bytes from byte 1000, the first call reads 262144 bytes at 1000 and the
                // second 37856 at 263144.
                const qint64 piece = std::min<qint64>(qint64(remaining), kPiece);
                // The buffer is held by pointer because a lambda's captures are const when it is
                // called; this way it can be resized, and is reused from piece to piece.
                buffer->resize(size_t(piece));
                source->readAt(first + qint64(offset), buffer->data(), piece);
                return sink.write(buffer->data(), size_t(piece));
            } catch (const std::exception &e) {
                // The status line and length have already gone out, so the failure can no longer
                // become an error answer; false makes the library give up the transfer.
                std::fprintf(stderr, "%s\n", e.what());
                return false;
            }
        });
}

namespace {

// A status from an Admission's check may be missing here and then reads "Error" on the status
// line.
const char *reasonOf(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

// A whole short answer that ends the connection.
std::string closingAnswer(int status, const std::string &extraHeaders = {})
{
    // extraHeaders goes in as it is, so each header line in it must bring its own "\r\n".
    const std::string body = std::string(reasonOf(status)) + "\n";
    return "HTTP/1.1 " + std::to_string(status) + ' ' + reasonOf(status) + "\r\n" + extraHeaders +
           "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

Listener::Listener(const Options &options) : m_options(options), m_slots(options.connectionsPerAddress)
{
    const size_t threads = size_t(std::max(1, options.threads));
    // The library calls this when it starts to listen, long after the constructor has ended, so
    // threads is captured by value. The library owns the pool it gets.
    new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    set_keep_alive_max_count(size_t(std::max(1, options.keepAliveRequests)));
    set_keep_alive_timeout(options.keepAliveSeconds);
    set_read_timeout(options.readTimeoutSeconds);
    set_write_timeout(options.writeTimeoutSeconds);
    set_tcp_nodelay(true);
    set_socket_options([](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The request object is the server's own (not const where it lives); only its parsed ranges
    // are dropped, before any handler runs.
    set_pre_routing_handler([](const httplib::Request &request, httplib::Response &) {
        // Only the parsed list goes; the Range header's text stays in the request, and
        // answerWithBytes parses it from there.
        const_cast<httplib::Request &>(request).ranges.clear();
        return HandlerResponse::Unhandled;
    });
    // Empty path, no body, no check: a GET that announces even one body byte is refused with 413.
    m_admitted = {{"GET", {}, 0, {}}, {"HEAD", {}, 0, {}}};
    // The admissions have checked each body's length before the library reads it; this is the
    // library's own last word on it.
    set_payload_max_length(1);
}

int Listener::bindTo(const std::string &address, int port)
{
    const int bound = port == 0 ? bind_to_any_port(address) : (bind_to_port(address, port) ? port : -1);
    // A second listen on a socket that is already listening only changes its backlog.
    if (bound > 0)
        ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

void Listener::admit(Admission admission)
{
    // The library has one limit for all paths, so it is raised to the largest admitted and never
    // lowered; refusal applies each admission's own limit.
    payload_max_length_ = std::max(payload_max_length_, admission.maxBodyBytes);
    m_admitted.push_back(std::move(admission));
}

void Listener::setRequestLog(std::function<void(const RequestRecord &)> log)
{
    m_log = std::move(log);
    // The library's logger sees only requests that reached process_request; those refused earlier
    // are logged through logRequest.
    set_logger([this](const httplib::Request &request, const httplib::Response &response) {
        if (m_log)
            m_log({request.remote_addr, request.method, request.target, response.status});
    });
}

void Listener::logRequest(const std::string &remoteAddress, const RequestHead &head, int status) const
{
    if (m_log)
        m_log({remoteAddress, std::string(head.method()), std::string(head.target()), status});
}

// Builds the Allow value for a 405. An admission without a path counts for every path: with POST
// admitted for "/a", that path gives "GET, HEAD, POST" and others "GET, HEAD".
std::string Listener::allowedMethods(std::string_view path) const
{
    std::string methods;
    for (const Admission &admission : m_admitted) {
        if (!admission.path.empty() && admission.path != path)
            continue;
        if (methods.find(admission.method) == std::string::npos)
            methods += (methods.empty() ? "" : ", ") + admission.method;
    }
    return methods;
}

// The order decides which status a head with several faults gets. The admission must be found
// before the body length can be judged, and its own check runs last, on a head that has passed all
// the rest.
int Listener::refusal(const RequestHead &head) const
{
    if (head.requestLine().size() > m_options.maxRequestLineBytes)
        return 414;
    // The first match in order of admission decides, and GET and HEAD for every path stand at the
    // front.
    const auto admission = std::find_if(m_admitted.begin(), m_admitted.end(), [&](const Admission &a) {
        return a.method == head.method() && (a.path.empty() || a.path == head.path());
    });
    if (admission == m_admitted.end())
        return 405;
    // Bodies are taken only with a length given up front, so their size is known before reading.
    if (head.header("Transfer-Encoding"))
        return 411;
    const auto length = head.contentLength();
    if (!length)
        return 400;
    if (*length > admission->maxBodyBytes)
        return 413;
    return admission->check ? admission->check(head) : 0;
}

// Runs on a worker thread for the whole life of one connection. Every way out of the loop is a
// break, so the shutdown and close at the end are always reached by normal flow.
bool Listener::process_and_close_socket(socket_t socket)
{
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    GuardedConnection connection(socket, seconds(m_options.readTimeoutSeconds), seconds(m_options.writeTimeoutSeconds));
    const std::string remote = connection.remoteAddress();
    bool served = false;
    // Declared in the if, the slot lives through the else branch too, so it is held for as long as
    // requests are served.
    if (const AddressSlots::Held slot(m_slots, remote); !slot) {
        // With 0 linger bytes nothing more is read from the client, so the worker is free again at
        // once.
        connection.answerAndClose(closingAnswer(503, "Retry-After: 2\r\n"), 0);
    } else {
        for (int left = std::max(1, m_options.keepAliveRequests); left > 0; --left) {
            // svr_sock_ is passed by reference, so the wait notices when the server stops.
            if (!connection.awaitRequest(seconds(m_options.keepAliveSeconds), svr_sock_))
                break;
            // Started only once the first bytes are there, so idle time between requests does not
            // count against the deadline.
            connection.startRequest(seconds(m_options.requestSeconds));
            RequestHead head;
            const auto outcome = connection.readHead(m_options.maxHeadBytes, head);
            if (outcome == GuardedConnection::HeadOutcome::Closed)
                break;
            if (outcome != GuardedConnection::HeadOutcome::Complete) {
                const int status = outcome == GuardedConnection::HeadOutcome::TimedOut ? 408 : 431;
                connection.answerAndClose(closingAnswer(status));
                break;
            }
            // A status of 0 is false and lets the request through. A refused one ends the
            // connection, since its body, if any, was not read and would be taken for the next
            // request.
            if (const int status = refusal(head)) {
                logRequest(remote, head, status);
                connection.answerAndClose(closingAnswer(status, status == 405 ? "Allow: " + allowedMethods(head.path()) + "\r\n"
                                                                              : std::string()));
                break;
            }
            bool closed = false;
            // The library reads the same head again from the connection's buffer. On the last
            // permitted round, left == 1 tells it to close the connection after the answer.
            served = process_request(connection, left == 1, closed, nullptr);
            if (!served || closed)
                break;
        }
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    // The result of the last process_request, or false when no request got that far.
    return served;
}

} // namespace Serving
