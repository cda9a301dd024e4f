/*
 * Sends JSON posts one at a time over a single kept-open HTTP/1.1 connection and hands back the
 * answer's status; the body is read to find where the answer ends, not returned. A post builds the
 * whole request, opens a socket or takes the open one, then waits while socket signals move the
 * exchange from connecting through sending to receiving. Arriving bytes gather in one buffer that
 * is parsed again after each piece, until the outcome is stored and the waiting post woken.
 * Request, answer, phase and outcome are shared members, so a post must have ended before the next
 * starts.
 */
#include "services/api/KeepAliveLink.h"

#include "util/Log.h"

#include <QCoro/QCoroSignal>
#include <QSslSocket>
#include <QTcpSocket>

#include <limits>

namespace {

// An answer's status line and headers; a longer head is no answer this client takes.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;

using Parsed = KeepAliveLink::Parsed;

QByteArray headerValue(const QList<QByteArray> &lines, const QByteArray &name)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Where a chunked body that starts at from ends in data (after its last chunk and trailers),
// with the size of the body it carries; nothing while it is still arriving.
struct Chunked {
    Parsed state = Parsed::incomplete;
    // Set only for a complete body; otherwise it stays 0, which can never equal the size of the
    // non-empty answer it is compared with.
    qsizetype end = 0;
};

// Walks the body from its start on each call, keeping nothing between calls. For
// "5\r\nhello\r\n0\r\n\r\n" with from 0, the size line puts pos at 3, the chunk with its line end
// takes it to 10, the zero chunk to 13, and the empty line found there gives end 15.
Chunked readChunked(const QByteArray &data, qsizetype from, qint64 maxBytes)
{
    qsizetype pos = from;
    qint64 total = 0;
    for (;;) {
        const qsizetype lineEnd = data.indexOf("\r\n", pos);
        // A size line may still be on its way, but once more than 1024 bytes have come without a
        // line end it is taken as broken.
        if (lineEnd < 0)
            return {data.size() - pos > 1024 ? Parsed::malformed : Parsed::incomplete};
        QByteArray sizeText = data.mid(pos, lineEnd - pos);
        if (const qsizetype extension = sizeText.indexOf(';'); extension >= 0)
            sizeText.truncate(extension);
        bool ok = false;
        const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
        // Besides turning away nonsense, the 32-bit limit keeps the sums of pos, size and total
        // below from overflowing.
        if (!ok || size < 0 || size > std::numeric_limits<qint32>::max())
            return {Parsed::malformed};
        pos = lineEnd + 2;
        if (size == 0) {
            for (;;) { // trailers up to an empty line
                const qsizetype end = data.indexOf("\r\n", pos);
                if (end < 0)
                    return {Parsed::incomplete};
                if (end == pos)
                    return {Parsed::complete, end + 2};
                pos = end + 2;
            }
        }
        total += size;
        // Counts announced sizes, so a body over the limit is refused before its last chunk has
        // arrived. A limit of 0 turns the check off.
        if (maxBytes > 0 && total > maxBytes)
            return {Parsed::tooLarge};
        // The chunk's closing line end must have arrived too, since it is checked next.
        if (data.size() < pos + size + 2)
            return {Parsed::incomplete};
        if (data.mid(pos + size, 2) != "\r\n")
            return {Parsed::malformed};
        pos += size + 2;
    }
}

// Never yields NoError, so fail keeps this value instead of picking one by the failure's kind.
QNetworkReply::NetworkError networkErrorOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

KeepAliveLink::KeepAliveLink(HttpClientOptions options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    m_idle.setSingleShot(true);
    m_deadline.setSingleShot(true);
    // Serves all three phases, as enter restarts it with the phase's own limit. Kind and text are
    // worked out before fail is called, because settling resets the phase to idle.
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::idle)
            return;
        using Kind = RequestFailure::Kind;
        const Kind kind = m_phase == Phase::connecting ? Kind::connectTimeout
                          : m_phase == Phase::sending  ? Kind::sendTimeout
                                                       : Kind::receiveTimeout;
        const QString what = m_phase == Phase::connecting ? QStringLiteral("Connecting")
                             : m_phase == Phase::sending  ? QStringLiteral("Sending the request")
                                                          : QStringLiteral("Receiving the answer");
        fail(kind, QStringLiteral("%1 timed out: %2").arg(what, m_describe));
    });
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_phase == Phase::idle)
            return;
        fail(RequestFailure::Kind::deadline, QStringLiteral("%1 took longer than %2 s and was stopped")
                                                 .arg(m_describe)
                                                 .arg(m_options.deadlineMs / 1000.0));
    });
}

// Goes through closeConnection so that the socket's signals are cut off before it is aborted and
// cannot reach a half-destroyed object.
KeepAliveLink::~KeepAliveLink() { closeConnection(); }

// Returns whatever status the server gave, so a 404 or 500 does not throw here, unlike with
// HttpClient; a RequestFailure means that no usable answer came. The object must outlive the wait,
// since the coroutine goes on using its members.
QCoro::Task<int> KeepAliveLink::post(QString path, QList<QPair<QString, QString>> query, QByteArray json)
{
    HttpRequest request;
    request.method = "POST";
    request.path = std::move(path);
    request.query = std::move(query);
    const QUrl url = HttpClient::urlOf(m_options.baseUrl, request);
    m_describe = QStringLiteral("POST ") + request.path;
    const QString scheme = url.scheme();
    if (m_options.baseUrl.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw RequestFailure(RequestFailure::Kind::connection,
                             QStringLiteral("No valid address for %1 (base address \"%2\")").arg(m_describe, m_options.baseUrl));

    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 address needs brackets in the Host header, or its colons would run into the port:
    // "::1" with port 8080 becomes "[::1]:8080".
    if (host.contains(':'))
        host = '[' + host + ']';
    // A port of -1 means the address names none; the header then leaves it out and open falls back
    // to 443 or 80.
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // Kept in a member rather than written straight out, so that a second attempt sends exactly
    // the same bytes.
    m_request = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto &[name, value] : std::as_const(m_options.headers))
        m_request += name + ": " + value + "\r\n";
    m_request += "Content-Type: application/json; charset=utf-8\r\nContent-Length: " + QByteArray::number(json.size())
                 + "\r\nConnection: keep-alive\r\n\r\n" + json;

    // Started once, outside the loop, so both attempts together have to fit into the one deadline.
    if (m_options.deadlineMs > 0)
        m_deadline.start(m_options.deadlineMs);
    for (int attempt = 0;; ++attempt) {
        m_outcome.reset();
        // Ended by the server while idle, or out of step with it (bytes nobody asked for): a
        // fresh connection instead.
        if (m_socket && (m_socket->state() != QAbstractSocket::ConnectedState || m_socket->bytesAvailable() > 0))
            closeConnection();
        // A new connection calls begin itself once it is up; a kept one is ready for the request
        // now.
        if (!m_socket)
            open(url);
        else
            begin();
        // The exchange may have settled already inside open or begin. Its signal would then be
        // past, and waiting for it would never end.
        if (!m_outcome)
            co_await qCoro(this, &KeepAliveLink::settled);
        Outcome outcome = std::move(*m_outcome);
        m_outcome.reset();
        if (!outcome.failure) {
            m_deadline.stop();
            // The server is closing the connection, or bytes were left over after the answer, so
            // the next post must not use it.
            if (!m_reusable)
                closeConnection();
            co_return outcome.status;
        }
        // At most one repeat, and none once the deadline has fired: a single-shot timer is no
        // longer active then. Without a deadline the timer never runs, hence the separate test.
        if (outcome.retry && attempt == 0 && (m_options.deadlineMs <= 0 || m_deadline.isActive())) {
            qCDebug(lcApi).noquote() << m_describe << "sent again on a fresh connection:" << outcome.failure->text();
            continue;
        }
        m_deadline.stop();
        qCInfo(lcApi).noquote() << outcome.failure->text();
        throw *outcome.failure;
    }
}

void KeepAliveLink::open(const QUrl &url)
{
    const bool tls = url.scheme() == QLatin1String("https");
    QAbstractSocket *socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    connect(socket, &QIODevice::readyRead, this, &KeepAliveLink::onReadable);
    connect(socket, &QIODevice::bytesWritten, this, &KeepAliveLink::onWritten);
    connect(socket, &QAbstractSocket::disconnected, this, &KeepAliveLink::onClosed);
    connect(socket, &QAbstractSocket::errorOccurred, this, &KeepAliveLink::onClosed);
    // Each request goes out in one write; nothing is gained by holding it back.
    connect(socket, &QAbstractSocket::connected, socket,
            [socket] { socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    // The phase lasts until begin runs, so for https the connect time-out covers the TLS handshake
    // as well.
    enter(Phase::connecting);
    if (tls) {
        // The system's certificate authorities and the host's name are checked, as by the
        // network access manager; any error ends the handshake.
        auto *ssl = static_cast<QSslSocket *>(socket);
        // Waits for encrypted rather than connected, which comes before the handshake is done.
        connect(ssl, &QSslSocket::encrypted, this, &KeepAliveLink::begin);
        ssl->connectToHostEncrypted(url.host(), quint16(url.port(443)));
    } else {
        connect(socket, &QAbstractSocket::connected, this, &KeepAliveLink::begin);
        socket->connectToHost(url.host(), quint16(url.port(80)));
    }
}

// The order matters: abort can emit disconnected, which would lead back into onClosed were the
// member not cleared and the signals not cut first. Deletion is deferred because this is often
// reached from inside one of the socket's own signals.
void KeepAliveLink::closeConnection()
{
    if (!m_socket)
        return;
    QAbstractSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

// The connection is up: the request goes out.
void KeepAliveLink::begin()
{
    if (!m_socket)
        return;
    m_answer.clear();
    m_answerBegan = false;
    m_reusable = false;
    // Set before writing, because flush may report written bytes at once and onWritten ignores
    // them in any other phase.
    enter(Phase::sending);
    m_socket->write(m_request);
    m_socket->flush();
}

// Entering the same phase again restarts its timer, so the send and receive limits measure the gap
// between two pieces, not the whole phase. A limit of 0 stops the timer.
void KeepAliveLink::enter(Phase phase)
{
    m_phase = phase;
    const int ms = phase == Phase::connecting ? m_options.connectTimeoutMs
                   : phase == Phase::sending  ? m_options.sendTimeoutMs
                   : phase == Phase::receiving ? m_options.receiveTimeoutMs
                                               : 0;
    if (ms > 0)
        m_idle.start(ms);
    else
        m_idle.stop();
}

void KeepAliveLink::onWritten()
{
    if (m_phase != Phase::sending || !m_socket)
        return;
    // While bytes are still queued this grants the send limit anew; once the queue is empty, the
    // wait for the answer begins.
    enter(m_socket->bytesToWrite() > 0 ? Phase::sending : Phase::receiving);
}

void KeepAliveLink::onReadable()
{
    if (!m_socket || (m_phase != Phase::sending && m_phase != Phase::receiving))
        return; // left unread: the next post finds the connection out of step and opens another
    const QByteArray piece = m_socket->readAll();
    if (piece.isEmpty())
        return;
    m_answer += piece;
    m_answerBegan = true;
    // An answer may start before the request has fully gone out; from here on onWritten no longer
    // changes the phase.
    enter(Phase::receiving);
    consume(false);
}

void KeepAliveLink::onClosed()
{
    if (!m_socket)
        return;
    if (m_phase == Phase::idle) {
        closeConnection(); // ended while idle: the next post opens a fresh one
        return;
    }
    // The last bytes may arrive together with the close, and they can complete the answer, so they
    // are taken in before it is judged.
    const QByteArray rest = m_socket->readAll();
    m_answer += rest;
    m_answerBegan = m_answerBegan || !rest.isEmpty();
    consume(true);
}

// Settles the exchange once the answer is complete, or as a failure once it cannot be one.
void KeepAliveLink::consume(bool closed)
{
    using Kind = RequestFailure::Kind;
    switch (parseAnswer(closed)) {
    case Parsed::complete:
        settle(Outcome{m_status});
        return;
    case Parsed::untilClose:
    case Parsed::incomplete:
        // With the connection gone nothing more can arrive, so an unfinished answer becomes a
        // failure below; otherwise the next piece is awaited.
        if (closed)
            break;
        return;
    case Parsed::malformed:
        fail(Kind::connection, QStringLiteral("Connection failed: %1: the server's answer is not HTTP").arg(m_describe));
        return;
    case Parsed::tooLarge:
        fail(Kind::tooLarge, QStringLiteral("The answer to %1 is larger than %2 MB and was refused")
                                 .arg(m_describe)
                                 .arg(double(m_options.maxBodyBytes) / (1024 * 1024), 0, 'f', 1));
        return;
    }
    // The connection ended before the answer did.
    const QAbstractSocket::SocketError error = m_socket ? m_socket->error() : QAbstractSocket::UnknownSocketError;
    const QString why = !m_answerBegan && (error == QAbstractSocket::RemoteHostClosedError || error == QAbstractSocket::UnknownSocketError)
                            ? QStringLiteral("the server closed the connection")
                        : m_answerBegan ? QStringLiteral("the answer was cut short")
                                        : m_socket ? m_socket->errorString() : QString();
    // A connection that was up and ended before the first byte of the answer: the post goes once
    // more on a fresh connection.
    const bool retry = m_phase != Phase::connecting && !m_answerBegan;
    fail(Kind::connection, QStringLiteral("Connection failed: %1: %2").arg(m_describe, why), retry, networkErrorOf(error));
}

// Reads the answer so far: its head (skipping interim 1xx answers), then the body by its
// announced length, its chunks, or up to the end of the connection.
KeepAliveLink::Parsed KeepAliveLink::parseAnswer(bool closed)
{
    for (;;) {
        const qsizetype headEnd = m_answer.indexOf("\r\n\r\n");
        // The limit applies while the end of the head has not been found.
        if (headEnd < 0)
            return m_answer.size() > kMaxHeadBytes ? Parsed::malformed : Parsed::incomplete;
        const QList<QByteArray> lines = m_answer.left(headEnd).split('\n');
        const QByteArray statusLine = lines.first().trimmed();
        bool ok = false;
        // In "HTTP/1.1 200 OK" the minor version is at index 7, the space at 8 and the code at 9
        // to 11. A shorter line gives an empty piece here and is turned away by the next check.
        const int status = statusLine.mid(9, 3).toInt(&ok);
        if (!statusLine.startsWith("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ' || !ok)
            return Parsed::malformed;
        const qsizetype bodyStart = headEnd + 4;
        if (status >= 100 && status <= 199) {
            // Dropped from the buffer for good; the final answer may already follow in the same
            // piece, so parsing starts over at once.
            m_answer.remove(0, bodyStart);
            continue;
        }
        m_status = status;
        const QByteArray connection = headerValue(lines, "Connection").toLower();
        // HTTP/1.0 closes unless keep-alive is announced, while HTTP/1.1 stays open unless close
        // is.
        const bool keepAlive = statusLine[7] == '0' ? connection.contains("keep-alive") : !connection.contains("close");
        const qint64 arrived = m_answer.size() - bodyStart;
        const qint64 max = m_options.maxBodyBytes;
        // These two statuses carry no body whatever their headers say, so any further byte means
        // the connection is out of step.
        if (status == 204 || status == 304) {
            m_reusable = keepAlive && arrived == 0;
            return Parsed::complete;
        }
        // Looked at before Content-Length, because chunking decides where the body ends when both
        // are present.
        if (headerValue(lines, "Transfer-Encoding").toLower().contains("chunked")) {
            const Chunked chunked = readChunked(m_answer, bodyStart, max);
            // Bytes past the last chunk belong to no request, so the connection is not kept for
            // another one.
            m_reusable = keepAlive && chunked.end == m_answer.size();
            return chunked.state;
        }
        const QByteArray lengthText = headerValue(lines, "Content-Length");
        if (!lengthText.isEmpty()) {
            const qint64 length = lengthText.toLongLong(&ok);
            if (!ok || length < 0)
                return Parsed::malformed;
            // Refused on the announcement alone: with the default limit of 33554432 bytes, a
            // length of 33554433 ends the exchange as soon as the head is read.
            if (max > 0 && length > max)
                return Parsed::tooLarge;
            if (arrived < length)
                return Parsed::incomplete;
            m_reusable = keepAlive && arrived == length;
            return Parsed::complete;
        }
        // No length: the body ends with the connection.
        if (max > 0 && arrived > max)
            return Parsed::tooLarge;
        m_reusable = false;
        return closed ? Parsed::complete : Parsed::untilClose;
    }
}

// The connection is dropped before settling, because settle may resume post at once, and its next
// attempt must find no socket. NoError means the caller had no socket error to pass on, so one is
// chosen by kind, with the time-outs and the deadline becoming TimeoutError.
void KeepAliveLink::fail(RequestFailure::Kind kind, const QString &why, bool retry, QNetworkReply::NetworkError error)
{
    closeConnection();
    if (error == QNetworkReply::NoError)
        error = kind == RequestFailure::Kind::tooLarge ? QNetworkReply::OperationCanceledError
                : kind == RequestFailure::Kind::connection ? QNetworkReply::UnknownNetworkError
                                                           : QNetworkReply::TimeoutError;
    Outcome outcome;
    outcome.failure.emplace(kind, why, 0, nullptr, error);
    outcome.retry = retry;
    settle(std::move(outcome));
}

// Ends the exchange. Whoever awaits it may go on at once, from inside the socket's signal: nothing
// of this object is touched after.
void KeepAliveLink::settle(Outcome outcome)
{
    m_idle.stop();
    m_phase = Phase::idle;
    // Phase and outcome are both in place before the signal: the woken post reads the outcome and
    // may start its second attempt before the emit returns.
    m_outcome = std::move(outcome);
    Q_EMIT settled();
}

#include "moc_KeepAliveLink.cpp"
