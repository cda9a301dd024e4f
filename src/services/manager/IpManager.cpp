#include "services/manager/IpManager.h"

#include "services/database/Database.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <memory>

namespace {
QString &host()
{
    static QString address;
    return address;
}

QNetworkAccessManager &client()
{
    // A client of its own: no base address, no fixed headers, default time-outs.
    static QNetworkAccessManager manager;
    return manager;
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
        QUrl url(fileURL(ip), QUrl::StrictMode);
        // The address is typed by the user: only a plain host may go into the address.
        if (!url.isValid() || url.host().isEmpty() || url.port() != kPort || !url.userInfo().isEmpty()
            || url.path() != QLatin1String("/auth/generic/offline/file"))
            throw Failure(QStringLiteral("Not a host address: ") + ip);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("file_name"), QStringLiteral("Tarsel"));
        url.setQuery(query);
        QNetworkRequest request(url);
        // Without a limit an address that never answers would keep the screen waiting for
        // minutes; a host on the classroom network answers well within this.
        request.setTransferTimeout(kProbeTimeoutMs);
        QNetworkReply *const received = co_await client().get(request);
        std::unique_ptr<QNetworkReply> reply(received);
        answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        if (!answered)
            qCInfo(lcContent).noquote() << "Host" << ip << "answered" << reply->errorString();
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << failureText(e);
    }
    host() = answered ? ip : QString();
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
