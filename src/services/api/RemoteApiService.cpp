/*
 * Builds the HTTP clients of the program's services on first use and keeps them, with the report
 * channel, in one process-wide record. loadService attaches token renewal to one client and lets
 * each record added to the channel start a sync pass when the network or the classroom host is
 * there. The one-time-password calls log their failures and return nothing or false, while
 * saveUserInfo logs and throws again.
 */
#include "services/api/RemoteApiService.h"

#include "config/ConfigReader.h"
#include "services/api/NetworkInfo.h"
#include "services/api/OtpClient.h"
#include "services/api/RefreshTokenInterceptor.h"
#include "services/api/ReportHost.h"
#include "services/database/Database.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

struct Clients {
    // These pointers turn null when their object is deleted, and null means that the next use
    // builds a new one.
    QPointer<HttpClient> zelto;
    QPointer<HttpClient> backend;
    QPointer<HttpClient> report;
    QPointer<SyncReportChannel> channel;
    // Kept so that loadService can drop the earlier listener before it connects another.
    QMetaObject::Connection channelListener;
    std::optional<RemoteApiService::Timeouts> reportTimeouts; // tests only
};

Clients &clients()
{
    static Clients c;
    return c;
}

// Clients and the channel belong to the application object, so they end with it.
HttpClient &lazyClient(QPointer<HttpClient> &slot, const QString &baseUrl, HttpHeaders headers,
                       RemoteApiService::Timeouts timeouts)
{
    // The arguments count only while the slot is empty. An existing client comes back as it was
    // built, whatever address, headers or time-outs are passed.
    if (!slot) {
        HttpClientOptions options;
        options.baseUrl = baseUrl;
        options.headers = std::move(headers);
        options.connectTimeoutMs = timeouts.connectMs;
        options.sendTimeoutMs = timeouts.sendMs;
        options.receiveTimeoutMs = timeouts.receiveMs;
        slot = new HttpClient(std::move(options), QCoreApplication::instance());
    }
    return *slot;
}

HttpHeaders installationAuthorization()
{
    // The configured value is sent as it stands, without the bearer() wrapping that the pupil's
    // token gets.
    return {{QByteArrayLiteral("Authorization"), ConfigReader::config().authorizationToken.toUtf8()}};
}

QString replyText(const boost::json::object &reply, std::string_view key)
{
    // A missing key and an empty text both give an empty string, so callers cannot tell them
    // apart.
    const auto *text = Json::stringAt(reply, key);
    return text ? Json::toQString(*text) : QString();
}

// OtpClient returns refusals as ordinary replies, so having a reply proves nothing until its type
// is checked.
bool isSuccess(const boost::json::object &reply) { return replyText(reply, "type") == QLatin1String("success"); }

// The "message" of a successful reply; nothing otherwise, with the reason in the log.
QCoro::Task<std::optional<QString>> messageOfSuccess(QCoro::Task<std::optional<boost::json::object>> call, QString caller)
{
    // The task was started by the caller, but its exception comes out at the await, so the await
    // must stay inside this try for a failure to become an empty result.
    try {
        const auto reply = co_await std::move(call);
        if (reply && isSuccess(*reply))
            co_return replyText(*reply, "message");
        // No reply at all means that the one-time-password client is not configured; it has logged
        // that itself.
        if (reply)
            qCWarning(lcApi).noquote() << caller + u':' << "the service refused:" << replyText(*reply, "message");
    } catch (const std::exception &e) {
        qCWarning(lcApi).noquote() << caller + u':' << failureText(e);
    }
    co_return std::nullopt;
}

QCoro::Task<> syncWhenRelayAnswers()
{
    // Awaited apart from the condition: g++ 12 mishandles a co_await inside an if's condition.
    const bool answers = co_await ReportHost::relayAnswers();
    if (answers)
        co_await RemoteApiService::syncReports();
}

} // namespace

HttpClient &RemoteApiService::zeltoRemote()
{
    // There is no fixed Authorization header, because the token is the pupil's; saveUserInfo
    // passes it with its request.
    return lazyClient(clients().zelto, ConfigReader::config().zeltoBaseUrl, {}, kZeltoTimeouts);
}

HttpClient &RemoteApiService::backendRemote()
{
    return lazyClient(clients().backend, ConfigReader::config().backendBaseUrl, installationAuthorization(), kBackendTimeouts);
}

HttpClient &RemoteApiService::reportRemote()
{
    // A classroom host's address becomes known (or changes) after start-up: the client follows it.
    auto &slot = clients().report;
    const QString base = ReportHost::baseUrl();
    // The old client may still carry a pass's requests; it stays with the application object.
    if (slot && slot->options().baseUrl != base)
        slot.clear();
    // slot refers into the shared record, so a client built here is kept for later calls. Example:
    // with a client for address A and a base that now reads B, the slot is cleared above and
    // refilled here with a client for B.
    return lazyClient(slot, base, installationAuthorization(), clients().reportTimeouts.value_or(kReportTimeouts));
}

QString RemoteApiService::reportBaseURL() { return ConfigReader::config().reportsBaseUrl; }
QString RemoteApiService::bcBaseURL() { return ConfigReader::config().backendBaseUrl; }
QString RemoteApiService::appID() { return Database::appData().appID; }
QString RemoteApiService::ngoID() { return Database::appData().ngoID; }

void RemoteApiService::initializeDebugging()
{
    // Builds the client if there is none yet. The interceptor belongs to that one client: if it is
    // deleted, the client built next has none until this runs again.
    zeltoRemote().setInterceptor(std::make_shared<RefreshTokenInterceptor>(RefreshTokenInterceptor::sessionActions()));
}

SyncReportChannel &RemoteApiService::syncReportController()
{
    auto &c = clients();
    if (!c.channel)
        c.channel = new SyncReportChannel(QCoreApplication::instance());
    return *c.channel;
}

QCoro::Task<> RemoteApiService::loadService()
{
    try {
        initializeDebugging();
        auto &c = clients();
        // Without this, a second loadService would leave two listeners, and each added record
        // would start two passes.
        QObject::disconnect(c.channelListener);
        c.channelListener = QObject::connect(&syncReportController(), &SyncReportChannel::added, [] {
            // Records that go to a classroom host need the host, not the internet.
            if (ReportHost::relayed()) {
                // Whether the host answers takes an await, which this plain lambda cannot do, so a
                // coroutine of its own asks and then syncs.
                [[maybe_unused]] auto pass = syncWhenRelayAnswers(); // runs on by itself
                return;
            }
            if (NetworkInfo::checkInternet())
                [[maybe_unused]] auto pass = syncReports(); // runs on by itself
        });
    } catch (const std::exception &e) {
        qCWarning(lcApi).noquote() << failureText(e);
    }
    co_return;
}

QCoro::Task<std::optional<boost::json::object>> RemoteApiService::saveUserInfo(QString token, boost::json::object fields)
{
    try {
        // The caller's token may differ from the stored one. If it has expired, the interceptor
        // compares this header with the stored token to choose between a plain repeat and a
        // renewal.
        HttpHeaders headers{{QByteArrayLiteral("Authorization"), bearer(token)}};
        const HttpResponse response = co_await zeltoRemote().put(QStringLiteral("/ip/saveUserInfo"), std::move(fields),
                                                                 std::move(headers));
        if (const auto *object = response.data.if_object())
            co_return *object;
        // An answer that is no JSON object gives nothing, not a failure.
        co_return std::nullopt;
    } catch (const std::exception &e) {
        qCWarning(lcApi).noquote() << "saveUserInfo:" << failureText(e);
        throw;
    }
}

QCoro::Task<std::optional<QString>> RemoteApiService::sendOTP(QString identifier)
{
    co_return co_await messageOfSuccess(OtpClient::send(std::move(identifier)), QStringLiteral("sendOTP"));
}

QCoro::Task<bool> RemoteApiService::verifyOTP(QString otp, QString reqId)
{
    try {
        const auto reply = co_await OtpClient::verify(std::move(otp), std::move(reqId));
        // Without credentials nothing was sent, so the code counts as not verified.
        if (!reply)
            co_return false;
        if (isSuccess(*reply))
            co_return true;
        const QString error = replyText(*reply, "error");
        // Thrown only as far as the handler below, which logs the text; the caller sees false.
        throw Failure(error.isEmpty() ? QStringLiteral("Some Unexpected Error Occured") : error);
    } catch (const std::exception &e) {
        qCWarning(lcApi).noquote() << "verifyOTP:" << failureText(e);
    }
    co_return false;
}

QCoro::Task<std::optional<QString>> RemoteApiService::resendOtp(QString reqId)
{
    co_return co_await messageOfSuccess(OtpClient::retry(std::move(reqId), QStringLiteral("11")), QStringLiteral("resendOtp"));
}

void RemoteApiService::setReportTimeoutsForTesting(Timeouts timeouts)
{
    auto &c = clients();
    c.reportTimeouts = timeouts;
    // A client keeps the time-outs it was built with, so it is deleted to make the next
    // reportRemote call build one with these.
    delete c.report;
}

void RemoteApiService::resetForTesting()
{
    auto &c = clients();
    // Cleared along with the clients, so the next report client is built with the default
    // time-outs again.
    c.reportTimeouts.reset();
    QObject::disconnect(c.channelListener);
    delete c.zelto;
    delete c.backend;
    delete c.report;
    delete c.channel;
    resetSyncForTesting();
}

#include "moc_RemoteApiService.cpp"
