/*
 * Runs small HTTP/1.x servers on Qt sockets whose answers can be disturbed on purpose. A Service
 * accepts sockets and gives each one a Connection, which collects bytes until a request is
 * complete and passes it to Service::dispatch. Dispatch answers control calls itself; other
 * requests are recorded, matched against the faults and passed to handle, and the result returns
 * through Connection::answer. A connection stays busy from the parsed request until writeMore sees
 * the last byte leave, and only then reads the next one. Delays and trickled answers run on timers
 * of the event loop, so nothing blocks.
 */
#include "HttpCore.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <boost/json.hpp>

#include <exception>

namespace Standins {

namespace {

// Checked while the blank line that ends the headers is still missing, so a client that never
// sends it cannot grow the buffer without end.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
// A body is held in memory as a whole, so a larger announced length is refused before the body is
// awaited.
constexpr qint64 kMaxBodyBytes = 64 * 1024 * 1024;
// File bodies are read in pieces of this size; writeMore stops reading once four of them are
// waiting in the socket.
constexpr qint64 kFileChunk = 64 * 1024;

// A fault may set a status that is not listed here; the default still gives it a well-formed
// status line.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Used for answers sent from a file, where it replaces the type set in the Response. The suffix is
// lowered first, so "A.MP4" counts as "mp4".
QByteArray contentTypeOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4")) return "video/mp4";
    if (suffix == QLatin1String("mp3")) return "audio/mpeg";
    if (suffix == QLatin1String("m4a")) return "audio/mp4";
    if (suffix == QLatin1String("pdf")) return "application/pdf";
    if (suffix == QLatin1String("png")) return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "image/jpeg";
    if (suffix == QLatin1String("svg")) return "image/svg+xml";
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return "text/html; charset=utf-8";
    if (suffix == QLatin1String("json")) return "application/json";
    if (suffix == QLatin1String("txt")) return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// A single "bytes=a-b" range of a file of the given size; nothing when the header asks for no
// range we serve (then the whole file is sent), an empty range when it cannot be satisfied.
struct ByteRange {
    // Both ends are inclusive, as in the header, so the length is last - first + 1; the defaults 0
    // and -1 describe no bytes.
    qint64 first = 0;
    qint64 last = -1;
    bool satisfiable = true;
};

// For a size of 1000, "bytes=0-99" gives 0 to 99, "bytes=900-" gives 900 to 999, "bytes=-200"
// gives 800 to 999, "bytes=990-2000" is clamped to 990 to 999, and "bytes=1000-" cannot be
// satisfied.
std::optional<ByteRange> parseRange(const QByteArray &header, qint64 size)
{
    // An absent header comes in as an empty array and leaves here as well, so the caller needs no
    // check of its own.
    if (!header.startsWith("bytes="))
        return std::nullopt;
    const QByteArray spec = header.mid(6).trimmed();
    if (spec.contains(','))
        return std::nullopt; // several ranges: answered with the whole file
    const qsizetype dash = spec.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    bool okFirst = false;
    bool okLast = false;
    const QByteArray firstText = spec.left(dash).trimmed();
    const QByteArray lastText = spec.mid(dash + 1).trimmed();
    ByteRange range;
    if (firstText.isEmpty()) { // the last n bytes
        const qint64 n = lastText.toLongLong(&okLast);
        if (!okLast || n <= 0)
            return ByteRange{0, -1, false};
        // A suffix longer than the file means the whole file: "bytes=-5000" of 1000 bytes starts
        // at 0, not at -4000.
        range.first = std::max<qint64>(0, size - n);
        range.last = size - 1;
    } else {
        range.first = firstText.toLongLong(&okFirst);
        if (!okFirst)
            return std::nullopt;
        range.last = lastText.isEmpty() ? size - 1 : lastText.toLongLong(&okLast);
        if (!lastText.isEmpty() && !okLast)
            return std::nullopt;
        range.last = std::min(range.last, size - 1);
    }
    // The text was split at its first dash, so first cannot be negative here. For an empty file no
    // range passes, because first is never below a size of 0.
    range.satisfiable = range.first < size && range.first <= range.last;
    return range;
}

} // namespace

// How an answer goes out: whole, cut short after its headers, or trickled; with its length
// announced, or ended by closing the connection.
struct Delivery {
    bool cut = false;
    // Milliseconds between single bytes; 0 sends the answer without trickling.
    int trickleMs = 0;
    bool unannounced = false;
    // Closes the connection after the answer without saying so: the headers may still promise
    // keep-alive.
    bool hangUp = false;
};

// One client connection: parses requests one after the other and answers each before reading
// the next (no pipelining), keeping the connection open unless the client asks to close it.
class Connection : public QObject {
    Q_OBJECT
public:
    // The service owns the connection and the connection owns the socket, so deleting the
    // connection on disconnect frees both. Incoming bytes drive parse, and bytes that have left
    // drive writeMore.
    Connection(QTcpSocket *socket, Service *service) : QObject(service), m_socket(socket), m_service(service)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::parse);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::writeMore);
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

    // Expects m_busy to be set, since writeMore ends a request only while it is. The calls to
    // itself pass an error without a file path, so they go one level deep, and that error is sent
    // without the delivery settings.
    void answer(const Request &request, const Response &response, Delivery delivery = {})
    {
        // A delayed answer can come due after the client has gone but before the connection object
        // is deleted.
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            deleteLater();
            return;
        }
        const bool head = request.method == "HEAD";
        int status = response.status;
        HeaderList headers = response.headers;
        QByteArray contentType = response.contentType;
        qint64 length = response.body.size();
        if (!response.filePath.isEmpty()) {
            m_file.setFileName(response.filePath);
            if (!m_file.open(QIODevice::ReadOnly)) {
                answer(request, Response::error(404, QStringLiteral("not-found")));
                return;
            }
            // The size is taken once, and the range, the announced length and Content-Range all
            // build on it.
            const qint64 size = m_file.size();
            contentType = contentTypeOf(response.filePath);
            headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
            qint64 first = 0;
            length = size;
            if (const auto range = parseRange(request.header("Range"), size)) {
                if (!range->satisfiable) {
                    m_file.close();
                    Response refused = Response::error(416, QStringLiteral("range-not-satisfiable"));
                    refused.headers.append({"Content-Range", "bytes */" + QByteArray::number(size)});
                    answer(request, refused);
                    return;
                }
                status = 206;
                first = range->first;
                length = range->last - range->first + 1;
                headers.append({"Content-Range", "bytes " + QByteArray::number(range->first) + '-'
                                                     + QByteArray::number(range->last) + '/'
                                                     + QByteArray::number(size)});
            }
            m_file.seek(first);
            // HEAD announces the same length as GET would but leaves writeMore nothing to send.
            m_fileRemaining = head ? 0 : length;
            if (head)
                m_file.close();
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
        out += "Content-Type: " + contentType + "\r\n";
        // Set anew for each answer, so a hang-up asked for by one fault does not carry over to a
        // later request.
        m_hangUp = delivery.hangUp;
        // Must come before the Connection header is written below, which reads m_closeAfter.
        if (delivery.unannounced)
            m_closeAfter = true; // the end of the connection is the end of the body
        else
            out += "Content-Length: " + QByteArray::number(length) + "\r\n";
        out += m_closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        for (const auto &[name, value] : std::as_const(headers))
            out += name + ": " + value + "\r\n";
        out += "\r\n";
        // Bytes of a file are not added here; writeMore reads them from m_file once the headers
        // are queued.
        if (!head && response.filePath.isEmpty())
            out += response.body;
        if (delivery.cut) {
            // The status line and headers, half of what they announce, then a broken connection.
            const qsizetype headerEnd = out.indexOf("\r\n\r\n") + 4;
            // With a body of 100 bytes in memory, the client gets the full headers, which announce
            // 100, and 50 bytes.
            m_socket->write(out.left(headerEnd + (out.size() - headerEnd) / 2));
            m_socket->flush();
            // abort discards what is still unsent, so the pause gives the written half time to
            // leave first.
            QTimer::singleShot(50, this, &Connection::drop);
            return;
        }
        // Headers trickle too: 200 bytes at 10 ms each take about two seconds. While m_trickle
        // holds bytes, writeMore does not take the request as finished.
        if (delivery.trickleMs > 0) {
            m_trickle = out;
            auto *timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this, timer] {
                if (m_trickle.isEmpty() || m_socket->state() != QAbstractSocket::ConnectedState) {
                    timer->deleteLater();
                    if (m_trickle.isEmpty())
                        writeMore();
                    return;
                }
                m_socket->write(m_trickle.left(1));
                m_trickle.remove(0, 1);
            });
            timer->start(delivery.trickleMs);
            return;
        }
        m_socket->write(out);
        // Starts a file body at once instead of waiting for the first bytesWritten signal.
        writeMore();
    }

    // Ends the connection without an answer, as a crashed or overloaded server would.
    void drop()
    {
        // Closes at once and throws away unsent bytes, unlike disconnectFromHost, which lets them
        // go out first.
        m_socket->abort();
        deleteLater();
    }

private:
    // Each call reads the request from the start of m_buffer again, and bytes are removed only
    // when headers and body are complete. While an answer is under way the loop does not run, and
    // writeMore restarts it afterwards.
    void parse()
    {
        while (!m_busy) {
            m_buffer += m_socket->readAll();
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                if (m_buffer.size() > kMaxHeaderBytes)
                    fail(431);
                return;
            }
            Request request;
            // Splitting at the line feed leaves a carriage return on each line, which trimmed()
            // removes.
            const QList<QByteArray> lines = m_buffer.left(end).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
                fail(400);
                return;
            }
            request.method = requestLine[0];
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
            // Bodies are measured by Content-Length alone, so the end of a chunked body could not
            // be found.
            if (request.header("Transfer-Encoding").toLower().contains("chunked")) {
                fail(411);
                return;
            }
            bool ok = true;
            const QByteArray lengthText = request.header("Content-Length");
            const qint64 length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
            // Text that is no number gets 400, a number outside the range 413.
            if (!ok || length < 0 || length > kMaxBodyBytes) {
                fail(ok ? 413 : 400);
                return;
            }
            // The 4 is the length of the blank-line mark: with end at 100 and a body of 20 bytes,
            // 124 bytes must be there.
            if (m_buffer.size() < end + 4 + length)
                return; // the rest of the body is still on its way
            request.body = m_buffer.mid(end + 4, length);
            m_buffer.remove(0, end + 4 + length);

            const QByteArray target = requestLine[1];
            // The query is split off before decoding, so an encoded "%3F" stays part of the path.
            const qsizetype question = target.indexOf('?');
            request.rawPath = question < 0 ? target : target.left(question);
            request.path = QUrl::fromPercentEncoding(request.rawPath);
            if (question >= 0)
                request.query.setQuery(QString::fromUtf8(target.mid(question + 1)));
            const QByteArray connectionHeader = request.header("Connection").toLower();
            // HTTP/1.0 closes unless the client asks to keep the connection, HTTP/1.1 keeps it
            // unless the client asks to close.
            m_closeAfter = requestLine[2] == "HTTP/1.0" ? !connectionHeader.contains("keep-alive")
                                                        : connectionHeader.contains("close");
            // Set before dispatch, because the answer may be written within that very call.
            m_busy = true;
            m_service->dispatch(this, request);
        }
    }

    // Both feeds the file to the socket and notices the end of an answer. It runs after each
    // bytesWritten signal and straight from answer.
    void writeMore()
    {
        // Topping up only below 256 KiB keeps a large video from piling up in memory when the
        // client reads slowly.
        while (m_fileRemaining > 0 && m_socket->bytesToWrite() < 4 * kFileChunk) {
            const QByteArray chunk = m_file.read(std::min(kFileChunk, m_fileRemaining));
            if (chunk.isEmpty()) {
                drop(); // the file shrank under us: the length we announced cannot be kept
                return;
            }
            m_fileRemaining -= chunk.size();
            m_socket->write(chunk);
        }
        // The answer is finished when the file, the trickle and the socket's queue are all empty.
        // The m_busy test ignores signals that arrive when no request is open.
        if (!m_busy || m_fileRemaining > 0 || !m_trickle.isEmpty() || m_socket->bytesToWrite() > 0)
            return;
        if (m_file.isOpen())
            m_file.close();
        m_busy = false;
        if (m_closeAfter || m_hangUp) {
            m_socket->disconnectFromHost();
            return;
        }
        // Bytes that came in during the answer may raise no further readyRead, so parse has to be
        // started here. The zero timer lets the current call return first, which avoids parse
        // running inside itself.
        if (!m_buffer.isEmpty() || m_socket->bytesAvailable() > 0)
            QTimer::singleShot(0, this, &Connection::parse);
    }

    // The rejected bytes stay in m_buffer, so the connection cannot be used again and is closed
    // after the answer. The empty Request has no method or Range, so the error goes out with its
    // body.
    void fail(int status)
    {
        m_closeAfter = true;
        m_busy = true;
        answer(Request{}, Response::error(status, QStringLiteral("bad-request")));
    }

    QTcpSocket *m_socket;
    Service *m_service;
    // Received but not yet consumed; it may already hold the start of the next request.
    QByteArray m_buffer;
    bool m_busy = false;
    bool m_closeAfter = false;
    bool m_hangUp = false;
    QFile m_file;
    // Counts what is still to be read for this answer, not the file's size: the range 0 to 99
    // starts it at 100.
    qint64 m_fileRemaining = 0;
    QByteArray m_trickle;
};

// The first of several headers with the same name wins; a missing one gives an empty array, just
// like an empty value.
QByteArray Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// Malformed text gives a JSON null instead of an exception, so callers test the kind of the value.
boost::json::value Request::json() const
{
    boost::system::error_code ec;
    auto value = boost::json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
    return ec ? boost::json::value() : value;
}

QString Request::queryValue(const QString &key) const
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

Response Response::json(int status, const boost::json::value &value)
{
    Response response;
    response.status = status;
    response.body = QByteArray::fromStdString(boost::json::serialize(value));
    return response;
}

Response Response::error(int status, const QString &errorCode)
{
    return json(status, boost::json::object{{"errorCode", errorCode.toStdString()}});
}

// Only notes the path. Opening, ranges and content type are settled in Connection::answer, which
// sends 404 if the file cannot be opened by then.
Response Response::file(const QString &path)
{
    Response response;
    response.filePath = path;
    return response;
}

// Empty fields match everything. A times of 0 is used up, and a negative one never runs out
// because dispatch counts down positive values only.
bool Fault::matches(const Request &request) const
{
    if (times == 0)
        return false;
    if (!method.isEmpty() && method.compare(request.method, Qt::CaseInsensitive) != 0)
        return false;
    // A substring test on the decoded query, so "id=1" also matches "id=12".
    if (!query.isEmpty() && !request.query.toString(QUrl::FullyDecoded).contains(query))
        return false;
    if (path.isEmpty())
        return true;
    if (path.endsWith(u'*'))
        return request.path.startsWith(path.chopped(1));
    return request.path == path;
}

// Fields that are missing or of another kind fall back to their defaults. For example, path "/x*",
// status 503 and times 2 fail the first two matching requests and let the third through.
Fault Fault::fromJson(const boost::json::value &value)
{
    Fault fault;
    const auto *object = value.if_object();
    if (!object)
        return fault;
    auto number = [&](const char *key, int fallback) {
        const auto *v = object->if_contains(key);
        return v && v->is_number() ? v->to_number<int>() : fallback;
    };
    fault.path = textAt(*object, "path");
    fault.method = textAt(*object, "method").toLatin1();
    fault.query = textAt(*object, "query");
    fault.delayMs = number("delayMs", 0);
    fault.status = number("status", 0);
    fault.times = number("times", -1);
    // A string is sent as it stands, without JSON quotes; other values are sent as their JSON
    // text.
    if (const auto *body = object->if_contains("body"))
        fault.body = body->is_string() ? QByteArray::fromStdString(std::string(body->get_string()))
                                       : QByteArray::fromStdString(boost::json::serialize(*body));
    if (const auto *drop = object->if_contains("drop"))
        fault.drop = drop->is_bool() && drop->get_bool();
    if (const auto *cut = object->if_contains("cut"))
        fault.cut = cut->is_bool() && cut->get_bool();
    fault.trickleMs = number("trickleMs", 0);
    if (const auto *unannounced = object->if_contains("unannounced"))
        fault.unannounced = unannounced->is_bool() && unannounced->get_bool();
    if (const auto *hangUp = object->if_contains("hangUp"))
        fault.hangUp = hangUp->is_bool() && hangUp->get_bool();
    if (const auto *bytes = object->if_contains("bodyBytes"); bytes && bytes->is_number())
        fault.bodyBytes = bytes->to_number<qint64>();
    if (const auto *headers = object->if_contains("headers"); headers && headers->is_object()) {
        for (const auto &[name, value] : headers->get_object())
            if (value.is_string())
                fault.headers.append({QByteArray(name.data(), qsizetype(name.size())),
                                      QByteArray(value.get_string().data(), qsizetype(value.get_string().size()))});
    }
    return fault;
}

QString textAt(const boost::json::object &object, std::string_view key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_string()
               ? QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()))
               : QString();
}

QString textAt(const boost::json::value &value, std::string_view key)
{
    const auto *object = value.if_object();
    return object ? textAt(*object, key) : QString();
}

// Repeated query keys or headers collapse into one entry holding the last value, whereas
// Request::header returns the first. Header names are lowered so that readers can look them up in
// one spelling.
boost::json::value toJson(const Request &request)
{
    boost::json::object query;
    for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
        query[key.toStdString()] = value.toStdString();
    boost::json::object headers;
    for (const auto &[key, value] : request.headers)
        headers[key.toLower().toStdString()] = value.toStdString();
    return boost::json::object{
        {"method", request.method.toStdString()},
        {"path", request.path.toStdString()},
        {"query", std::move(query)},
        {"headers", std::move(headers)},
        {"body", request.body.toStdString()},
    };
}

Service::Service(QString name, QObject *parent) : QObject(parent), m_name(std::move(name))
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting clients, so the queue is emptied each time.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            new Connection(socket, this);
        }
    });
}

Service::~Service() = default;

bool Service::listen(quint16 port, const QHostAddress &address)
{
    // Refuses addresses that other machines could reach. With port 0 the system picks a free port,
    // which port() then reports.
    if (!address.isLoopback())
        return false;
    return m_server.listen(address, port);
}

quint16 Service::port() const { return m_server.serverPort(); }

QString Service::baseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(m_server.serverAddress().toString()).arg(port());
}

// Compares the decoded path exactly, without the query. Control calls do not appear, since
// dispatch answers them before recording.
QList<Request> Service::requestsTo(const QString &path) const
{
    QList<Request> matching;
    for (const auto &request : m_requests)
        if (request.path == path)
            matching.append(request);
    return matching;
}

std::optional<Response> Service::control(const Request &) { return std::nullopt; }

// Control calls come first, so a fault that matches every path cannot block the call that clears
// it.
void Service::dispatch(Connection *connection, const Request &request)
{
    if (request.path.startsWith(kControlPrefix)) {
        connection->answer(request, controlResponse(request));
        return;
    }
    m_requests.append(request);
    Q_EMIT requestReceived(QString::fromLatin1(request.method), request.path);

    std::optional<Fault> fault;
    for (auto &candidate : m_faults) {
        if (candidate.matches(request)) {
            if (candidate.times > 0)
                --candidate.times;
            // A copy, so a delayed answer keeps its fault even if the list is cleared in the
            // meantime. The first match wins, and its count is spent when the request arrives, not
            // when the answer leaves.
            fault = candidate;
            break;
        }
    }
    auto act = [this, connection, request, fault] {
        if (fault && fault->drop) {
            connection->drop();
            return;
        }
        const Delivery delivery{fault && fault->cut, fault ? fault->trickleMs : 0, fault && fault->unannounced,
                                fault && fault->hangUp};
        // A status from the fault replaces the handler entirely: handle is not called, so the
        // request has no effect on the service's state.
        if (fault && fault->status > 0) {
            Response failure;
            failure.status = fault->status;
            failure.body = fault->body;
            failure.headers = fault->headers;
            connection->answer(request, failure, delivery);
            return;
        }
        Response response;
        // A delayed call runs from the event loop, where an exception must not escape; the client
        // gets its text with a 500 instead.
        try {
            response = handle(request);
        } catch (const std::exception &e) {
            response = Response::json(500, boost::json::object{{"errorCode", "internal"}, {"message", e.what()}});
        }
        if (fault && fault->bodyBytes > 0) {
            // The path is cleared because answer prefers a file to the body. The two quotes count
            // towards the size: 10 gives eight letters in quotes, and 1 still gives the two
            // quotes.
            response.filePath.clear();
            response.contentType = "application/json";
            response.body = '"' + QByteArray(std::max<qint64>(fault->bodyBytes - 2, 0), 'x') + '"';
        }
        if (fault)
            response.headers += fault->headers;
        connection->answer(request, response, delivery);
    };
    if (fault && fault->delayMs > 0)
        QTimer::singleShot(fault->delayMs, connection, act); // cancelled if the client goes away
    else
        act();
}

// The built-in calls are tried before control(), so a derived service can add calls but not
// replace these. The health call accepts every method.
Response Service::controlResponse(const Request &request)
{
    const QString call = request.path.mid(kControlPrefix.size());
    if (call == QLatin1String("requests") && request.method == "GET") {
        boost::json::array list;
        for (const auto &recorded : std::as_const(m_requests))
            list.push_back(toJson(recorded));
        return Response::json(200, list);
    }
    if (call == QLatin1String("requests") && request.method == "DELETE") {
        clearRequests();
        return Response::json(200, boost::json::object{{"cleared", true}});
    }
    if (call == QLatin1String("faults") && request.method == "POST") {
        const auto body = request.json();
        if (!body.is_object())
            return Response::error(400, QStringLiteral("fault-must-be-an-object"));
        addFault(Fault::fromJson(body));
        return Response::json(200, boost::json::object{{"faults", m_faults.size()}});
    }
    if (call == QLatin1String("faults") && request.method == "DELETE") {
        clearFaults();
        return Response::json(200, boost::json::object{{"faults", 0}});
    }
    if (call == QLatin1String("health"))
        return Response::json(200, boost::json::object{{"service", m_name.toStdString()}});
    if (auto own = control(request))
        return *own;
    return Response::error(404, QStringLiteral("unknown-control-call"));
}

} // namespace Standins

#include "HttpCore.moc"
