#include "StateFolder.h"

#include <QDir>

namespace HostState {

QString folder(const QString &option)
{
    if (!option.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(option));
    // systemd may name several folders, separated by colons; the service has one.
    const QString given = qEnvironmentVariable("STATE_DIRECTORY").section(u':', 0, 0);
    if (!given.isEmpty())
        return QDir::cleanPath(given);
    return QDir::homePath() + QStringLiteral("/.local/state/velmora-host");
}

QString reportStorePath(const QString &stateFolder) { return QDir(stateFolder).filePath(QStringLiteral("reports.sqlite")); }

} // namespace HostState
