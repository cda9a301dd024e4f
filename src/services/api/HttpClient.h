#pragma once

#include "services/api/RequestFailure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <boost/json/value.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QIODevice;
class QNetworkAccessManager;
class HttpClient;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    // Below the base address, every segment percent-encoded: build it with HttpClient::path
    // whenever a segment comes from data.
    QString path;
    QList<QPair<QString, QString>> query; // encoded by the client
    HttpHeaders headers;                  // replace the client's fixed headers of the same name
    std::optional<boost::json::value> body; // sent as JSON text, member order kept
    // Whether a failure may go through the client's interceptor (token renewal). Renewal
    // requests and retried requests do not, so one failed request renews at most once.
    bool intercept = true;
    // The answer's body kept as it came (a JSON string of its bytes), whatever its type: a file
    // fetched to be stored must not be decoded and written back changed.
    bool rawBody = false;
    // Where a successful answer's body goes as it arrives, instead of into the response (whose
    // data then stays null): a large file is copied without ever being held whole. The device is
    // the caller's, open for writing; what it holds after a failure is the caller's to discard.
    // A body that cannot be written stops the transfer (a Failure naming the device's error).
    // Only a 2xx body goes there; any other answer's body is read as usual.
    QIODevice *bodyTo = nullptr;
    // Told of the answer's body as it arrives: bytes received and the announced total (-1 while
    // unknown), for a screen that shows a large download's share.
    std::function<void(qint64 received, qint64 total)> progress;
};

struct HttpResponse {
    int status = 0;
    // A JSON body decoded; any other body as a JSON string; null when there is none.
    boost::json::value data;
    HttpHeaders headers;
};

// Something that may answer a failed request in place of the failure (the token renewal).
class FailureInterceptor {
public:
    virtual ~FailureInterceptor() = default;
    // Returns the answer for the request or throws (the failure itself or another one).
    virtual QCoro::Task<HttpResponse> onError(HttpClient &client, HttpRequest request, RequestFailure failure) = 0;
};

struct HttpClientOptions {
    QString baseUrl;
    HttpHeaders headers; // sent with every request
    // Time-outs in milliseconds; 0 waits for ever. Connect: until the request starts going out;
    // send: between two pieces of the request going out; receive: between two pieces of the
    // response arriving, from the moment the request was sent.
    int connectTimeoutMs = 0;
    int sendTimeoutMs = 0;
    int receiveTimeoutMs = 0;
    // The whole request, from sending to the last byte of the answer: a server that keeps every
    // idle time-out alive by trickling bytes still cannot hold a screen longer. 0 waits for ever.
    int deadlineMs = kDefaultDeadlineMs;
    // The largest answer body taken; a larger one (announced or arriving) is refused.
    qint64 maxBodyBytes = kDefaultMaxBodyBytes;

    static constexpr int kDefaultDeadlineMs = 60'000;
    static constexpr qint64 kDefaultMaxBodyBytes = 32 * 1024 * 1024;
};

// An HTTP client for one web service: its base address, fixed headers and time-outs, one
// network access manager (created on the first request) whose connections are kept open
// between requests. A response with a status outside 200 to 299 is a RequestFailure carrying
// the response. Redirects are never followed: a 3xx answer is such a failure with its status,
// so no header of a request (its "Authorization", a one-time-password service's credentials)
// can be carried to another host. A connection that breaks before the answer is complete is a
// connection failure whatever status came first; the overall deadline and the body size cap
// fail as deadline and tooLarge. Runs on the UI thread; every call is a coroutine.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(HttpClientOptions options, QObject *parent = nullptr);
    ~HttpClient() override;

    const HttpClientOptions &options() const { return m_options; }
    void setInterceptor(std::shared_ptr<FailureInterceptor> interceptor) { m_interceptor = std::move(interceptor); }
    bool hasInterceptor() const { return bool(m_interceptor); }

    // Sends the request; a failure goes through the interceptor when there is one.
    QCoro::Task<HttpResponse> send(HttpRequest request);
    // Sends the request once; failures go straight to the caller.
    QCoro::Task<HttpResponse> fetch(HttpRequest request);

    QCoro::Task<HttpResponse> get(QString path, QList<QPair<QString, QString>> query = {}, HttpHeaders headers = {});
    QCoro::Task<HttpResponse> post(QString path, boost::json::value body, HttpHeaders headers = {});
    QCoro::Task<HttpResponse> put(QString path, boost::json::value body, HttpHeaders headers = {});

    // "/seg1/seg2…" with every segment percent-encoded, so a value from content data stays one
    // segment and cannot climb out of the path ("a/../b" and ".." are encoded).
    static QString path(std::initializer_list<QString> segments);
    QUrl urlOf(const HttpRequest &request) const { return urlOf(m_options.baseUrl, request); }
    static QUrl urlOf(const QString &baseUrl, const HttpRequest &request);

private:
    QNetworkAccessManager &manager();

    HttpClientOptions m_options;
    QNetworkAccessManager *m_manager = nullptr;
    std::shared_ptr<FailureInterceptor> m_interceptor;
};

// The "Authorization" value of a signed-in request.
QByteArray bearer(const QString &token);
