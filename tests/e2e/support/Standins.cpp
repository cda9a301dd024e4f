#include "support/Standins.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
QString toolsDir() { return qEnvironmentVariable("VELMORA_TOOLS_DIR"); }
} // namespace

bool Standins::start(const QString &services)
{
    QStringList arguments{QStringLiteral("--free-ports"), QStringLiteral("--config"),
                          QDir(toolsDir()).filePath(QStringLiteral("configuration/debug.json"))};
    if (!services.isEmpty())
        arguments << QStringLiteral("--only") << services;
    m_process.start(QDir(toolsDir()).filePath(QStringLiteral("velmora-standins")), arguments);
    // Each line holds a service name and its address, separated by a blank, until a line starting
    // with "ready" ends the list. The ten seconds count anew for each wait, so they limit the
    // silence between outputs and not the whole start. If the process ends early the wait fails
    // and the result is false.
    while (m_process.waitForReadyRead(10000)) {
        while (m_process.canReadLine()) {
            const QStringList line = QString::fromUtf8(m_process.readLine()).trimmed().split(u' ');
            if (line.value(0) == QLatin1String("ready"))
                return true;
            m_urls.insert(line.value(0), line.value(1));
        }
    }
    return false;
}

Standins::~Standins()
{
    m_process.kill();
    // kill() does not wait for the end, so this does, before m_process is destroyed.
    m_process.waitForFinished(3000);
}

QJsonObject callService(const QByteArray &method, const QString &url, const QByteArray &authorization,
                        const QJsonObject &body)
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", authorization);
    QNetworkReply *reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Waiting on the spy runs an event loop, without which the request would make no progress. A
    // reply that is not a JSON object gives an empty object.
    finished.wait(10000);
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    // The reply belongs to the network manager, so it is deleted while that still exists.
    delete reply;
    return answer;
}

QJsonObject onlineConfigFor(const Standins &standins)
{
    QFile shipped(QDir(toolsDir()).filePath(QStringLiteral("configuration/debug.json")));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QJsonObject config = QJsonDocument::fromJson(shipped.readAll()).object();
    config.insert(QStringLiteral("type"), QStringLiteral("online"));
    const QList<std::pair<QString, QString>> addresses{{QStringLiteral("zelto_base_url"), QStringLiteral("profile")},
                                                       {QStringLiteral("backend_base_url"), QStringLiteral("account")},
                                                       {QStringLiteral("reports_base_url"), QStringLiteral("reports")}};
    for (const auto &[key, service] : addresses) {
        // A service that was not started has no address, and its shipped one stays: after
        // start("profile") only "zelto_base_url" changes.
        if (!standins.url(service).isEmpty())
            config.insert(key, standins.url(service));
    }
    return config;
}

QJsonObject onlineInstallationFor(const Standins &standins)
{
    QFile shipped(QDir(toolsDir()).filePath(QStringLiteral("configuration/installation.json")));
    // An empty object means that the shipped file could not be opened.
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QJsonObject settings = QJsonDocument::fromJson(shipped.readAll()).object();
    if (!standins.url(QStringLiteral("otp")).isEmpty())
        settings.insert(QStringLiteral("otp_base_url"), standins.url(QStringLiteral("otp")));
    return settings;
}
