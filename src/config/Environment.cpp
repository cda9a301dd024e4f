#include "config/Environment.h"

#include "util/ServiceLocator.h"
#include "config/ConfigReader.h"
#include "config/Preferences.h"
#include "util/Log.h"
#include "util/constants/Constants.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &localData()
{
    static QString directory;
    return directory;
}
} // namespace

QCoro::Task<> Environment::loadEnvironment()
{
    co_await ConfigReader::initialize();
    Constants::setSp(Constants::nativeSeparator());

    const QString configured = sl().get<Preferences>().getString(Preferences::kInstallationPath);
    // Without an installation directory the data goes to this user's application data folder,
    // never to the working directory: started from another folder, the program would otherwise
    // find none of its pupils and unsent reports.
    const QString installation =
        configured.isEmpty() ? QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                             : configured;
    // Joined with the separator alone, like every path of the program: an installation
    // directory that already ends in a separator keeps it doubled, which file systems accept.
    localData() = installation + Constants::sp() + QStringLiteral("localdata");
    qCInfo(lcStartup).noquote() << "Local data directory:" << localData();
}

const QString &Environment::localDataDirectory() { return localData(); }

void Environment::setLocalDataDirectoryForTesting(const QString &directory) { localData() = directory; }
