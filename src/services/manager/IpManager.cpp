#include "services/manager/IpManager.h"

#include "services/content/HostContent.h"
#include "services/database/Database.h"
#include "services/manager/PathMgr.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"

#include "services/api/HttpClient.h"

#include <QUrl>

namespace {
QString &host()
{
    static QString address;
    return address;
}

} // namespace

QString IpManager::fileURL(const QString &ip)
{
    return QStringLiteral("http://") + ip + QStringLiteral(":5500/auth/generic/offline/file");
}

const QString &IpManager::hostAddress() { return host(); }

void IpManager::resetForTesting() { host().clear(); }

QCoro::Task<bool> IpManager::validateIpAddress(const QString &ip)
{
    bool answered = false;
    try {
        const QUrl url(fileURL(ip), QUrl::StrictMode);
        // The address is typed by the user: only a plain host may go into the address.
        if (!url.isValid() || url.host().isEmpty() || url.port() != kPort || !url.userInfo().isEmpty()
            || url.path() != QLatin1String("/auth/generic/offline/file") || url.hasQuery() || url.hasFragment())
            throw Failure(QStringLiteral("Not a host address: ") + ip);
        // A client of its own: no fixed headers, the host's address as its base. Like every
        // client of the program it follows no redirect, so only a direct 200 counts. Without a
        // limit an address that never answers would keep the screen waiting for minutes; a host
        // on the classroom network answers well within these.
        HttpClientOptions options;
        options.baseUrl = url.adjusted(QUrl::RemovePath).toString();
        options.connectTimeoutMs = kProbeTimeoutMs;
        options.sendTimeoutMs = kProbeTimeoutMs;
        options.receiveTimeoutMs = kProbeTimeoutMs;
        options.deadlineMs = kProbeDeadlineMs;
        HttpClient client(std::move(options));
        HttpRequest request;
        request.path = url.path();
        request.query = {{QStringLiteral("file_name"), QStringLiteral("Tarsel")}};
        const HttpResponse response = co_await client.fetch(std::move(request));
        answered = response.status == 200;
        if (!answered)
            qCInfo(lcContent).noquote() << "Host" << ip << "answered" << response.status;
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << failureText(e);
    }
    host() = answered ? ip : QString();
    if (answered)
        PathMgr::useHostCopy(HostContent::mirrorTabPath(ip));
    co_return answered;
}

QCoro::Task<> IpManager::validateSavedAddress()
{
    const bool answered = co_await validateIpAddress(Database::appData().localServerIP);
    if (!answered)
        throw Failure(kNoAnswer);
    host() = Database::appData().localServerIP;
}

QCoro::Task<> IpManager::setIPAddress(const QString &ip)
{
    co_await Clock::instance().delay(kSettleDelayMs);
    const bool answered = co_await validateIpAddress(ip);
    if (!answered)
        throw Failure(kNoAnswer);
    Database::updateAppData(Database::appData().copyWith({.localServerIP = ip}));
    host() = ip;
}

QCoro::Task<> IpManager::init()
{
    try {
        co_await validateSavedAddress();
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << failureText(e);
    }
}
