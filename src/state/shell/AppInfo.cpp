/*
 * Builds the version line from the stored application data, with a fixed fallback, and reads the
 * support number from the installation settings.
 */
#include "state/shell/AppInfo.h"

#include "config/InstallationSettings.h"
#include "services/database/Database.h"

QString AppInfo::versionLine()
{
    const QString &version = Database::appData().version;
    return QStringLiteral("v ") + (version.isEmpty() ? QStringLiteral("1.0.0") : version);
}

QString AppInfo::supportWhatsapp() { return InstallationSettings::text(QStringLiteral("support_whatsapp")); }

#include "moc_AppInfo.cpp"
