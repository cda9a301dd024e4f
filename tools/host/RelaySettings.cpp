/*
 * Builds the relay's settings by collecting raw texts in one map, environment first and settings
 * file second, and only then converting and checking them. The later steps therefore need not know
 * where a value came from. An unreadable file, an unusable address or a bad number ends the load
 * with a Failure, while the tokens are taken as they are.
 */
#include "RelaySettings.h"

#include "util/Failure.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QUrl>

#include <cstdlib>

namespace {

// The environment is searched for these names alone; a setting missing here could be given only
// through the file.
const char *const kNames[] = {"VELMORA_RELAY_TOKEN", "VELMORA_REPORTS_URL", "VELMORA_REPORTS_TOKEN", "VELMORA_FORWARD_PER_SECOND",
                              "VELMORA_FORWARD_EVERY_SECONDS"};

// "NAME=value" lines as systemd's EnvironmentFile reads them: blank lines and "#" lines
// skipped, a value in double or single quotes taken without them.
QMap<QString, QString> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("cannot read the settings file %1: %2").arg(path, file.errorString()));
    QMap<QString, QString> values;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // An equals sign at position 0 means an empty name, and -1 means there is none; such lines
        // are skipped without an error.
        if (line.isEmpty() || line.startsWith(u'#') || equals <= 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // The size test keeps a lone quote character from counting as both its opening and closing
        // quote. Only one matching pair is removed, and nothing inside it is unescaped.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        values.insert(line.left(equals).trimmed(), value);
    }
    return values;
}

} // namespace

RelaySettings RelaySettings::load(const QString &settingsFile)
{
    QMap<QString, QString> values;
    for (const char *name : kNames) {
        if (const char *value = std::getenv(name))
            values.insert(QLatin1String(name), QString::fromUtf8(value));
    }
    if (!settingsFile.isEmpty()) {
        const auto fromFile = readFile(settingsFile);
        // Insert replaces an existing entry, so even an empty value in the file overrides the
        // environment.
        for (auto it = fromFile.begin(); it != fromFile.end(); ++it)
            values.insert(it.key(), it.value());
    }
    RelaySettings settings;
    settings.pupilToken = values.value(QStringLiteral("VELMORA_RELAY_TOKEN")).toStdString();
    settings.reportsUrl = values.value(QStringLiteral("VELMORA_REPORTS_URL")).toStdString();
    // The fallback applies only when the name is absent from the map; a name present with an empty
    // value gives an empty token.
    settings.reportsToken = values.value(QStringLiteral("VELMORA_REPORTS_TOKEN"), QString::fromStdString(settings.pupilToken)).toStdString();
    if (!settings.reportsUrl.empty()) {
        const QUrl url(QString::fromStdString(settings.reportsUrl), QUrl::StrictMode);
        // Strict parsing alone would accept other schemes and addresses without a host, hence the
        // further tests. The message leaves out any user name and password in the address.
        if (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            throw Failure(QStringLiteral("VELMORA_REPORTS_URL is no http or https address: %1").arg(url.toString(QUrl::RemoveUserInfo)));
    }
    bool ok = true;
    if (const QString rate = values.value(QStringLiteral("VELMORA_FORWARD_PER_SECOND")); !rate.isEmpty()) {
        settings.forwardPerSecond = rate.toDouble(&ok);
        // Fractions are allowed: 0.5 means one post every two seconds. An empty text never gets
        // here and keeps the default.
        if (!ok || settings.forwardPerSecond <= 0)
            throw Failure(QStringLiteral("VELMORA_FORWARD_PER_SECOND must be a number above 0: %1").arg(rate));
    }
    if (const QString every = values.value(QStringLiteral("VELMORA_FORWARD_EVERY_SECONDS")); !every.isEmpty()) {
        // Unlike the rate, this takes whole numbers only, so "2.5" fails the conversion.
        settings.retrySeconds = every.toInt(&ok);
        if (!ok || settings.retrySeconds <= 0)
            throw Failure(QStringLiteral("VELMORA_FORWARD_EVERY_SECONDS must be a whole number above 0: %1").arg(every));
    }
    return settings;
}
