#include "state/shell/AppInfo.h"

#include "services/database/Database.h"

QString AppInfo::versionLine()
{
    const QString &version = Database::appData().version;
    return QStringLiteral("v ") + (version.isEmpty() ? QStringLiteral("1.0.0") : version);
}
