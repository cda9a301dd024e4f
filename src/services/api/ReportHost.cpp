/*
 * Works out where usage records are sent and probes that address. The setting, or a default chosen
 * by application type, decides between the reports server, the classroom host and a named host.
 * Nothing is kept here between calls: relayed and baseUrl each ask for the setting again. An empty
 * base address means that no usable host is known, and relayAnswers then gives false without
 * sending a request.
 */
#include "services/api/ReportHost.h"

#include "config/ConfigReader.h"
#include "config/InstallationSettings.h"
#include "services/api/HttpClient.h"
#include "services/database/Database.h"
#include "services/manager/IpManager.h"
#include "util/Failure.h"
#include "util/Log.h"

#include <QUrl>

namespace ReportHost {

namespace {

constexpr int kCheckTimeoutMs = 5'000;

QString setting()
{
    const QString value = InstallationSettings::text(kSetting).trimmed();
    if (!value.isEmpty())
        return value;
    return ConfigReader::config().appType == AppType::serverclient ? QStringLiteral("classroom") : QStringLiteral("off");
}

// The relay's address for a host written "<host>" or "<host>:<port>"; "" when it is not that.
QString addressOf(const QString &host)
{
    const QUrl url(QStringLiteral("http://") + host, QUrl::StrictMode);
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return {};
    return QStringLiteral("http://%1:%2").arg(url.host(QUrl::FullyEncoded)).arg(url.port(kPort));
}

} // namespace

bool relayed()
{
    const QString value = setting();
    if (value == QLatin1String("off"))
        return false;
    // Outside serverclient mode "classroom" means no relay, so baseUrl falls back to the reports
    // server.
    if (value == QLatin1String("classroom"))
        return ConfigReader::config().appType == AppType::serverclient;
    return true;
}

QString baseUrl()
{
    const QString value = setting();
    if (!relayed())
        return ConfigReader::config().reportsBaseUrl;
    if (value != QLatin1String("classroom")) {
        const QString address = addressOf(value);
        if (address.isEmpty())
            qCWarning(lcReports).noquote() << "Setting" << kSetting << "names no host:" << value;
        return address;
    }
    // The host answered at start-up or on the address screen; before that, the one saved.
    const QString host = IpManager::hostAddress().isEmpty() ? Database::appData().localServerIP : IpManager::hostAddress();
    return addressOf(host);
}

QCoro::Task<bool> relayAnswers()
{
    try {
        const QString base = baseUrl();
        if (base.isEmpty())
            co_return false;
        HttpClientOptions options;
        options.baseUrl = base;
        options.connectTimeoutMs = kCheckTimeoutMs;
        options.sendTimeoutMs = kCheckTimeoutMs;
        options.receiveTimeoutMs = kCheckTimeoutMs;
        // The three limits above could add up to 15 seconds; the deadline holds the whole request
        // to 5.
        options.deadlineMs = kCheckTimeoutMs;
        HttpClient client(std::move(options));
        HttpRequest request;
        request.path = kReadyPath;
        const HttpResponse response = co_await client.fetch(std::move(request));
        // Another success status, such as 204, still counts as no.
        co_return response.status == 200;
    } catch (const std::exception &e) {
        qCInfo(lcReports).noquote() << "Report host does not answer:" << failureText(e);
        co_return false;
    }
}

} // namespace ReportHost
