#include "services/api/HttpClient.h"

#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Enforces the three time-outs of one transfer, its overall deadline and the size cap of its
// answer. The connect phase lasts until the request starts going out (the first piece of the
// body, or the whole request when it has none); the send phase restarts its timer with every
// piece that goes out; the receive phase starts when the request has been sent and restarts
// with every piece of the response. When a limit is hit the transfer is aborted and the reason
// remembered, so the caller can say which.
class TransferWatch : public QObject {
public:
    enum class Phase { connecting, sending, receiving };
    enum class Stop { none, idle, deadline, tooLarge };

    TransferWatch(QNetworkReply *reply, const HttpClientOptions &options) : QObject(reply), m_options(options)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, reply, [this, reply] { stop(reply, Stop::idle); });
        if (m_options.deadlineMs > 0) {
            m_deadline.setSingleShot(true);
            connect(&m_deadline, &QTimer::timeout, reply, [this, reply] { stop(reply, Stop::deadline); });
            m_deadline.start(m_options.deadlineMs);
        }
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
            if (sent > 0 && m_phase != Phase::receiving)
                enter(Phase::sending);
        });
        connect(reply, &QNetworkReply::requestSent, this, [this] { enter(Phase::receiving); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
            enter(Phase::receiving);
            bool announced = false;
            const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
            if (announced && tooLarge(length))
                stop(reply, Stop::tooLarge);
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
            enter(Phase::receiving);
            if (tooLarge(received))
                stop(reply, Stop::tooLarge);
        });
        connect(reply, &QNetworkReply::finished, this, [this] {
            m_timer.stop();
            m_deadline.stop();
        });
        enter(Phase::connecting);
    }

    Stop stopped() const { return m_stopped; }
    Phase phase() const { return m_phase; }

private:
    bool tooLarge(qint64 bytes) const { return m_options.maxBodyBytes > 0 && bytes > m_options.maxBodyBytes; }

    void stop(QNetworkReply *reply, Stop why)
    {
        if (m_stopped != Stop::none)
            return;
        m_stopped = why;
        m_timer.stop();
        m_deadline.stop();
        reply->abort();
    }

    void enter(Phase phase)
    {
        if (m_stopped != Stop::none)
            return;
        m_phase = phase;
        const int ms = phase == Phase::connecting ? m_options.connectTimeoutMs
                       : phase == Phase::sending  ? m_options.sendTimeoutMs
                                                  : m_options.receiveTimeoutMs;
        if (ms > 0)
            m_timer.start(ms);
        else
            m_timer.stop();
    }

    const HttpClientOptions m_options;
    QTimer m_timer;
    QTimer m_deadline;
    Phase m_phase = Phase::connecting;
    Stop m_stopped = Stop::none;
};

// Wakes the coroutine of one request once: when its reply finishes, or when the reply is deleted
// unfinished, which happens when its client (and with it the client's manager) is deleted while
// the answer is awaited. Qt sends no "finished" then; without this the request would wait for
// ever.
class ReplyWaker : public QObject {
    Q_OBJECT
public:
    explicit ReplyWaker(QNetworkReply *reply)
    {
        connect(reply, &QNetworkReply::finished, this, &ReplyWaker::wake);
        connect(reply, &QObject::destroyed, this, &ReplyWaker::wake);
    }

Q_SIGNALS:
    void woken();

private:
    void wake()
    {
        if (m_woken)
            return;
        m_woken = true;
        Q_EMIT woken();
    }
    bool m_woken = false;
};

bool isSuccess(int status) { return status >= 200 && status <= 299; }

constexpr qint64 kCopyPieceBytes = 1024 * 1024;

// A successful answer's body written to a device as it arrives (HttpRequest::bodyTo). Any other
// answer's body stays in the reply, read whole as usual.
struct BodyCopy {
    QIODevice *device = nullptr;
    qint64 written = 0;
    bool copied = false; // the answer was a success and its body went to the device
    QString error;

    void take(QNetworkReply *reply)
    {
        if (!error.isEmpty())
            return;
        if (!isSuccess(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())) {
            reply->setReadBufferSize(0); // an error page is short: the reply holds it
            return;
        }
        copied = true;
        const QByteArray piece = reply->readAll();
        if (piece.isEmpty())
            return;
        if (device->write(piece) != piece.size()) {
            error = device->errorString();
            reply->abort();
            return;
        }
        written += piece.size();
    }
};

// Errors of the connection itself (refused, closed early, reset, time-out, …), as opposed to
// errors Qt derives from an HTTP status.
bool isConnectionError(QNetworkReply::NetworkError error) { return error > QNetworkReply::NoError && error < 100; }

QByteArray lower(const QByteArray &name) { return name.toLower(); }

bool isJson(const QByteArray &contentType) { return contentType.toLower().contains("json"); }

QString describe(const HttpRequest &request) { return QString::fromLatin1(request.method) + u' ' + request.path; }

} // namespace

QByteArray bearer(const QString &token) { return "Bearer " + token.toUtf8(); }

HttpClient::HttpClient(HttpClientOptions options, QObject *parent) : QObject(parent), m_options(std::move(options)) {}

HttpClient::~HttpClient() = default;

QNetworkAccessManager &HttpClient::manager()
{
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *m_manager;
}

QString HttpClient::path(std::initializer_list<QString> segments)
{
    QString result;
    for (const auto &segment : segments) {
        QByteArray encoded = QUrl::toPercentEncoding(segment);
        if (encoded == "." || encoded == "..")
            encoded.replace(".", "%2E");
        result += u'/' + QString::fromLatin1(encoded);
    }
    return result;
}

QUrl HttpClient::urlOf(const QString &baseUrl, const HttpRequest &request)
{
    QString base = baseUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    QUrl url = QUrl::fromEncoded((base + request.path).toUtf8(), QUrl::StrictMode);
    if (!request.query.isEmpty()) {
        QByteArray query;
        for (const auto &[key, value] : request.query) {
            if (!query.isEmpty())
                query += '&';
            query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return url;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    std::optional<RequestFailure> failure;
    try {
        co_return co_await fetch(request);
    } catch (const RequestFailure &caught) {
        // A closed client is gone: nothing of it may be touched.
        if (caught.kind() == RequestFailure::Kind::closed || !m_interceptor || !request.intercept)
            throw;
        failure = caught;
    }
    auto interceptor = m_interceptor; // kept alive while it works, even if replaced meanwhile
    co_return co_await interceptor->onError(*this, std::move(request), std::move(*failure));
}

QCoro::Task<HttpResponse> HttpClient::fetch(HttpRequest request)
{
    const QUrl url = urlOf(request);
    if (m_options.baseUrl.isEmpty() || !url.isValid())
        throw RequestFailure(RequestFailure::Kind::connection,
                             QStringLiteral("No valid address for %1 (base address \"%2\")").arg(describe(request), m_options.baseUrl));

    QNetworkRequest networkRequest(url);
    // A redirect comes back as the answer it is: following it could carry this request's
    // credentials to whatever host the answer names.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    HttpHeaders headers = m_options.headers;
    for (const auto &header : std::as_const(request.headers)) {
        headers.removeIf([&](const auto &fixed) { return lower(fixed.first) == lower(header.first); });
        headers.append(header);
    }
    for (const auto &[name, value] : std::as_const(headers))
        networkRequest.setRawHeader(name, value);
    QByteArray body;
    if (request.body) {
        body = Json::serialize(*request.body).toUtf8();
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
    }

    // A HEAD answer announces the length of a body it never sends: only the manager's own HEAD
    // knows that; sent as a custom verb it would wait for the body until it times out.
    QNetworkReply *reply = request.method == "HEAD" ? manager().head(networkRequest)
                                                    : manager().sendCustomRequest(networkRequest, request.method, body);
    const auto release = qScopeGuard([guarded = QPointer<QNetworkReply>(reply)] {
        if (guarded)
            guarded->deleteLater();
    });
    auto *watch = new TransferWatch(reply, m_options);
    // A body copied to a device goes there piece by piece as it arrives; the reply holds at most
    // one piece, so the network waits while the device is slower.
    BodyCopy copy{request.bodyTo && request.method != "HEAD" ? request.bodyTo : nullptr};
    QMetaObject::Connection copying;
    if (copy.device) {
        reply->setReadBufferSize(kCopyPieceBytes);
        copying = connect(reply, &QNetworkReply::readyRead, reply, [&copy, reply] { copy.take(reply); });
    }
    const auto stopCopying = qScopeGuard([&copying] { QObject::disconnect(copying); });
    if (request.progress) {
        connect(reply, &QNetworkReply::downloadProgress, reply,
                [progress = request.progress](qint64 received, qint64 total) { progress(received, total > 0 ? total : -1); });
    }
    const QPointer<HttpClient> client(this);
    ReplyWaker waker(reply);
    if (!reply->isFinished())
        co_await qCoro(&waker, &ReplyWaker::woken);
    if (!client) {
        // Deleted meanwhile, and the reply and its watch with it: the caller learns that the
        // request was abandoned; no member of the client is touched.
        throw RequestFailure(RequestFailure::Kind::closed,
                             QStringLiteral("%1 was abandoned: its client was closed").arg(describe(request)), 0, nullptr,
                             QNetworkReply::OperationCanceledError);
    }
    QObject::disconnect(copying);
    if (copy.device)
        copy.take(reply); // the last piece
    if (!copy.error.isEmpty())
        throw Failure(QStringLiteral("The answer to %1 could not be written: %2").arg(describe(request), copy.error));

    using Stop = TransferWatch::Stop;
    switch (watch->stopped()) {
    case Stop::idle: {
        using Phase = TransferWatch::Phase;
        const auto phase = watch->phase();
        const auto kind = phase == Phase::connecting ? RequestFailure::Kind::connectTimeout
                          : phase == Phase::sending  ? RequestFailure::Kind::sendTimeout
                                                     : RequestFailure::Kind::receiveTimeout;
        const QString what = phase == Phase::connecting ? QStringLiteral("Connecting")
                             : phase == Phase::sending  ? QStringLiteral("Sending the request")
                                                        : QStringLiteral("Receiving the answer");
        qCInfo(lcApi).noquote() << describe(request) << "timed out";
        throw RequestFailure(kind, QStringLiteral("%1 timed out: %2").arg(what, describe(request)), 0, nullptr,
                             QNetworkReply::TimeoutError);
    }
    case Stop::deadline:
        qCInfo(lcApi).noquote() << describe(request) << "ran past its deadline";
        throw RequestFailure(RequestFailure::Kind::deadline,
                             QStringLiteral("%1 took longer than %2 s and was stopped")
                                 .arg(describe(request))
                                 .arg(m_options.deadlineMs / 1000.0),
                             0, nullptr, QNetworkReply::TimeoutError);
    case Stop::tooLarge:
        qCInfo(lcApi).noquote() << describe(request) << "answered more than the client takes";
        throw RequestFailure(RequestFailure::Kind::tooLarge,
                             QStringLiteral("The answer to %1 is larger than %2 MB and was refused")
                                 .arg(describe(request))
                                 .arg(double(m_options.maxBodyBytes) / (1024 * 1024), 0, 'f', 1),
                             0, nullptr, QNetworkReply::OperationCanceledError);
    case Stop::none:
        break;
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray raw = reply->readAll();
    const qint64 received = copy.copied ? copy.written : raw.size();
    // A status line followed by a broken connection is no answer: the body is cut short. Qt does
    // not always report the break (it may even try again on a fresh connection), so a body
    // shorter than its announced length counts as one too (unless it was compressed, when the
    // length counts the compressed bytes).
    bool announced = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    const bool shortBody = announced && request.method != "HEAD" && reply->rawHeader("Content-Encoding").isEmpty()
                           && received < length;
    if (status == 0 || isConnectionError(reply->error()) || shortBody) {
        const QString why = shortBody ? QStringLiteral("the answer ended after %1 of %2 bytes").arg(received).arg(length)
                                      : reply->errorString();
        qCInfo(lcApi).noquote() << describe(request) << "failed:" << why;
        throw RequestFailure(RequestFailure::Kind::connection,
                             QStringLiteral("Connection failed: %1: %2").arg(describe(request), why), 0, nullptr,
                             shortBody ? QNetworkReply::RemoteHostClosedError : reply->error());
    }

    HttpResponse response;
    response.status = status;
    response.headers = reply->rawHeaderPairs();
    const bool success = isSuccess(status);
    if (!raw.isEmpty()) {
        if (!request.rawBody && isJson(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray())) {
            try {
                response.data = Json::parse(raw);
            } catch (const Failure &) {
                if (success)
                    throw; // a malformed answer is a failure of the request, not an answer
                response.data = boost::json::string(raw.toStdString());
            }
        } else {
            response.data = boost::json::string(raw.toStdString());
        }
    }
    qCDebug(lcApi).noquote() << describe(request) << "→" << status;
    if (!success) {
        const bool redirect = status >= 300 && status <= 399;
        throw RequestFailure(RequestFailure::Kind::badResponse,
                             redirect ? QStringLiteral("The server answered %1 to %2 (a redirect, which is not followed)")
                                            .arg(status)
                                            .arg(describe(request))
                                      : QStringLiteral("The server answered %1 to %2").arg(status).arg(describe(request)),
                             status, std::move(response.data), reply->error());
    }
    co_return response;
}

// The shorthands are plain functions: the request is complete before the coroutine starts.
QCoro::Task<HttpResponse> HttpClient::get(QString path, QList<QPair<QString, QString>> query, HttpHeaders headers)
{
    return send(HttpRequest{"GET", std::move(path), std::move(query), std::move(headers), std::nullopt});
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, boost::json::value body, HttpHeaders headers)
{
    return send(HttpRequest{"POST", std::move(path), {}, std::move(headers), std::move(body)});
}

QCoro::Task<HttpResponse> HttpClient::put(QString path, boost::json::value body, HttpHeaders headers)
{
    return send(HttpRequest{"PUT", std::move(path), {}, std::move(headers), std::move(body)});
}

#include "HttpClient.moc"

#include "moc_HttpClient.cpp"
