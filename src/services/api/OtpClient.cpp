/*
 * Posts one-time-password requests and hands back the service's reply object. The three calls each
 * build a JSON body and go through one helper, which adds the credentials as headers and turns a
 * refusal that carries a response into an ordinary reply. Credentials and HTTP client live in one
 * process-wide state, so configure must run first; until then the calls yield nothing.
 */
#include "services/api/OtpClient.h"

#include "config/InstallationSettings.h"
#include "services/api/HttpClient.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

struct State {
    QString widgetId;
    QString authToken;
    // The application object owns the client; this pointer turns null when the client is deleted,
    // which tells client() to build another.
    QPointer<HttpClient> client;
};

State &state()
{
    static State s;
    return s;
}

HttpClient &client()
{
    auto &s = state();
    // The address is read only while building, so a changed setting takes hold once the client is
    // gone and built anew.
    if (!s.client) {
        HttpClientOptions options;
        options.baseUrl = InstallationSettings::text(OtpClient::kBaseUrlSetting);
        options.connectTimeoutMs = 10'000;
        options.sendTimeoutMs = 10'000;
        options.receiveTimeoutMs = 15'000;
        s.client = new HttpClient(std::move(options), QCoreApplication::instance());
    }
    return *s.client;
}

QCoro::Task<std::optional<boost::json::object>> call(QString path, boost::json::object body)
{
    if (!OtpClient::isConfigured()) {
        qCWarning(lcApi) << "The one-time-password client has no widget id or auth token; nothing is sent";
        co_return std::nullopt;
    }
    HttpRequest request;
    request.method = "POST";
    request.path = std::move(path);
    request.body = std::move(body);
    request.headers = {{QByteArrayLiteral("X-Widget-Id"), state().widgetId.toUtf8()},
                       {QByteArrayLiteral("X-Auth-Token"), state().authToken.toUtf8()}};
    boost::json::value reply;
    try {
        HttpResponse response = co_await client().send(std::move(request));
        reply = std::move(response.data);
    } catch (const RequestFailure &failure) {
        // Without a response there is no reply to hand on, so connection failures and time-outs go
        // to the caller.
        if (!failure.hasResponse())
            throw;
        reply = failure.body(); // the service refused: its reply says why
    }
    // Covers accepted and refused replies alike: an array, a string or null from either path ends
    // here, because get_object below needs an object.
    if (!reply.is_object())
        throw Failure(QStringLiteral("The one-time-password service answered without a reply object"));
    co_return reply.get_object();
}

} // namespace

namespace OtpClient {

void configure(const QString &widgetId, const QString &authToken)
{
    // The log learns of the token before it is stored, and so before a request can carry it.
    DeveloperLog::addSecret(authToken);
    state().widgetId = widgetId;
    state().authToken = authToken;
}

bool isConfigured() { return !state().widgetId.isEmpty() && !state().authToken.isEmpty(); }

QCoro::Task<std::optional<boost::json::object>> send(QString identifier)
{
    // Bodies are built before the await: g++ 12 cannot keep brace-initialised lists of
    // literals alive across a co_await ("array used as initializer").
    boost::json::object body{{"identifier", Json::toJson(identifier)}};
    co_return co_await call(QStringLiteral("/otp/send"), std::move(body));
}

QCoro::Task<std::optional<boost::json::object>> verify(QString otp, QString reqId)
{
    // Registered with the log as a secret before the request that carries it is built.
    DeveloperLog::addValueSecret(otp);
    boost::json::object body{{"reqId", Json::toJson(reqId)}, {"otp", Json::toJson(otp)}};
    co_return co_await call(QStringLiteral("/otp/verify"), std::move(body));
}

QCoro::Task<std::optional<boost::json::object>> retry(QString reqId, QString retryChannel)
{
    boost::json::object body{{"reqId", Json::toJson(reqId)}, {"retryChannel", Json::toJson(retryChannel)}};
    co_return co_await call(QStringLiteral("/otp/retry"), std::move(body));
}

void resetForTesting()
{
    auto &s = state();
    s.widgetId.clear();
    s.authToken.clear();
    // Deleting the client nulls the guarded pointer, so the next call builds a client and reads
    // the address setting again.
    delete s.client;
}

} // namespace OtpClient
