#include "OnlineSandbox.h"

#include "util/ServiceLocator.h"
#include "config/ConfigReader.h"
#include "config/InstallationSettings.h"
#include "services/api/ApiService.h"
#include "services/api/ConnectivityMonitor.h"
#include "services/api/OtpClient.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"

OnlineSandbox::OnlineSandbox(const QString &drive)
{
    Standins::StandinOptions options;
    options.driveFolder = drive;
    options.authorizationToken = kAuthorization;
    options.otpWidgetId = kWidgetId;
    options.otpAuthToken = kOtpToken;
    m_standins = std::make_unique<Standins::StandinSet>(options);
    if (!m_standins->startAll())
        qFatal("The stand-in services cannot listen");

    m_config.appType = AppType::online;
    m_config.zeltoBaseUrl = m_standins->profile().baseUrl();
    m_config.backendBaseUrl = m_standins->account().baseUrl();
    m_config.reportsBaseUrl = m_standins->reports().baseUrl();
    m_config.authorizationToken = kAuthorization;
    m_config.otpWidgetId = kWidgetId;
    m_config.otpAuthToken = kOtpToken;
    ConfigReader::setConfigForTesting(m_config);

    // The null text means no configuration file is written; the configuration set above in memory
    // is the one in use.
    m_sandbox.useAssetFolderWithConfig(QByteArray());
    m_sandbox.writeFile(QStringLiteral("assetroot/configuration/installation.json"),
                        QStringLiteral("{\"otp_base_url\": \"%1\"}").arg(m_standins->otp().baseUrl()).toUtf8());
    InstallationSettings::resetForTesting();
    // The sandbox loaded the adapters before the online configuration was set, so they are dropped
    // and loaded again.
    Database::resetForTesting();
    Database::loadAdapters();
    sl().registerLazySingleton<ConnectivityMonitor>([] { return std::make_unique<ManualConnectivityMonitor>(); });
}

OnlineSandbox::~OnlineSandbox()
{
    ApiService::resetForTesting();
    RemoteApiService::resetForTesting();
    OtpClient::resetForTesting();
    InstallationSettings::resetForTesting();
    UserMgr::reset();
    Database::resetForTesting();
}

ManualConnectivityMonitor &OnlineSandbox::connectivity()
{
    // The unchecked cast relies on the constructor having registered a ManualConnectivityMonitor
    // under this type.
    return static_cast<ManualConnectivityMonitor &>(sl().get<ConnectivityMonitor>());
}

namespace {
// Qt takes a plain function as handler, so the capture's state is global and only one LogCapture
// may live at a time.
QStringList *g_lines = nullptr;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_lines)
        g_lines->append(message);
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

LogCapture::LogCapture()
{
    g_lines = &m_lines;
    g_previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    // The old handler returns before the pointer is cleared and m_lines is destroyed.
    qInstallMessageHandler(g_previous);
    g_lines = nullptr;
}

int LogCapture::count(const QString &text) const
{
    // A message counts once however often the text occurs in it, and case matters.
    return int(std::count_if(m_lines.begin(), m_lines.end(), [&](const QString &line) { return line.contains(text); }));
}
