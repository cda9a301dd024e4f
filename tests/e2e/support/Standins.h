#pragma once

#include <QHash>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// The stand-in services as their own program (the driver's waits block the test's own event
// loop, so in-process services would not answer), on free ports, serving the demo drive's
// catalogue.
class Standins {
public:
    // `services`: the names to start ("profile,account"); empty starts every service.
    bool start(const QString &services = {});
    ~Standins();
    QString url(const QString &service) const { return m_urls.value(service); }

private:
    QProcess m_process;
    QHash<QString, QString> m_urls;
};

// One JSON request to a stand-in service, with an Authorization header; the reply's object.
QJsonObject callService(const QByteArray &method, const QString &url, const QByteArray &authorization,
                        const QJsonObject &body);

// The configuration the program ships, turned online and pointed at the running stand-ins.
QJsonObject onlineConfigFor(const Standins &standins);

// The installation settings the program ships, with the one-time-password service's address
// pointed at the running stand-in.
QJsonObject onlineInstallationFor(const Standins &standins);
