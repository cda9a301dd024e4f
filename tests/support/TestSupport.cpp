#include "support/TestSupport.h"

#include "app/CompositionRoot.h"
#include "app/Registry.h"
#include "util/ServiceLocator.h"
#include "config/ConfigReader.h"
#include "config/Environment.h"
#include "config/InstallationSettings.h"
#include "services/api/ApiService.h"
#include "services/api/OtpClient.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/decryption/DecryptionService.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/IpManager.h"
#include "services/manager/PathMgr.h"
#include "services/manager/TokenVault.h"
#include "services/manager/UserMgr.h"
#include "texts/Bilingual.h"
#include "util/AssetBundle.h"
#include "util/Clock.h"
#include "util/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestSupport {

// Every manager that keeps state for the whole process, forgotten in one place: a test that
// passes alone passes after any other. A new process-wide manager gets its line here.
void resetProcessState()
{
    CompositionRoot::disconnectLayers();
    sl().reset();
    ApiService::resetForTesting();
    RemoteApiService::resetForTesting();
    OtpClient::resetForTesting();
    ContentMgr::resetForTesting();
    PathMgr::resetForTesting();
    IpManager::resetForTesting();
    UserMgr::reset();
    TokenVault::program().forgetRunMemory();
    DecryptionService::resetForTesting();
    Database::resetForTesting();
    Bilingual::resetForTesting();
    InstallationSettings::resetForTesting();
    ConfigReader::resetForTesting();
    AssetBundle::setRootForTesting({});
    Clock::install(nullptr);
    DeveloperLog::resetForTesting();
}

Sandbox::Sandbox()
{
    resetProcessState();
    Environment::setLocalDataDirectoryForTesting(QDir(m_dir.path()).filePath(QStringLiteral("localdata")));
    registerServices(sl(), std::make_unique<Preferences>(path(QStringLiteral("preferences.ini"))));
    CompositionRoot::connectLayers();
    // The store is ready as after start-up, in the sandbox's own local data directory.
    Database::loadAdapters();
}

Sandbox::~Sandbox() { resetProcessState(); }

QString Sandbox::path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

QString Sandbox::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("Cannot write %s", qPrintable(file));
    out.write(content);
    // The program refuses a local data folder or store file that others may read, as a profile
    // of another user's would be: what a test puts there by hand is as private as the program's own.
    if (relative.startsWith(QLatin1String("localdata/"))) {
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QDir localData(path(QStringLiteral("localdata")));
        for (QDir folder(QFileInfo(file).absolutePath()); !folder.isRoot(); folder.cdUp()) {
            QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            if (folder == localData)
                break;
        }
    }
    return file;
}

void Sandbox::useAssetFolderWithConfig(const QByteArray &configJson)
{
    const QString root = path(QStringLiteral("assetroot"));
    QDir().mkpath(root);
    if (!configJson.isNull())
        writeFile(QStringLiteral("assetroot/configuration/debug.json"), configJson);
    AssetBundle::setRootForTesting(root);
}

ManualClock &Sandbox::manualClock()
{
    auto clock = std::make_unique<ManualClock>();
    auto *raw = clock.get();
    Clock::install(std::move(clock));
    return *raw;
}

} // namespace TestSupport
