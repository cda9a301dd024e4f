/*
 * Runs start-up after the registry is filled, as nested coroutines that are awaited one after
 * another. runStartupStages() prepares the environment, whose configuration decides which later
 * steps run, then awaits the service stage, which ends by awaiting the manager stage. Both service
 * stages catch and log std::exception, so a failure there shortens the stage but still lets the
 * state observer be installed.
 */
#include "app/Startup.h"

#include "app/GlobalStateObserver.h"
#include "config/ConfigReader.h"
#include "config/Environment.h"
#include "services/api/ApiService.h"
#include "services/database/Database.h"
#include "services/decryption/DecryptionService.h"
#include "services/manager/IpManager.h"
#include "services/manager/OTPMgr.h"
#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "app/WebviewMgr.h"
#include "app/MediaPlayback.h"
#include "util/Failure.h"
#include "util/Log.h"

#include <QLocale>

namespace Services {

QCoro::Task<> loadServices()
{
    // Each step guards itself; an error escaping one skips the rest of this stage.
    try {
        qCInfo(lcStartup) << "Stage: local store";
        Database::init();
        qCInfo(lcStartup) << "Stage: API services";
        co_await ApiService::loadService();
        // The mode comes from the configuration that loadEnvironment() has already installed. If
        // that could not be read, the default standalone mode applies, so the cipher is loaded
        // here.
        if (ConfigReader::config().appType != AppType::online) {
            qCInfo(lcStartup) << "Stage: content cipher";
            co_await DecryptionService::loadService();
        }
        co_await ManagerServices::loadServices();
    } catch (const std::exception &e) {
        qCWarning(lcStartup).noquote() << failureText(e);
    }
}

} // namespace Services

namespace ManagerServices {

// Catches its own std::exception, so a failing manager does not surface in
// Services::loadServices(), which awaits this last.
QCoro::Task<> loadServices()
{
    try {
        qCInfo(lcStartup) << "Stage: media playback";
        MediaPlayback::initialize();
        // Exactly one mode-specific manager starts. It runs before the pupil step, so if it
        // throws, both the pupil and the web view steps are skipped.
        switch (ConfigReader::config().appType) {
        case AppType::online:
            qCInfo(lcStartup) << "Stage: one-time-password client";
            co_await OTPMgr::init();
            break;
        case AppType::standalone:
            qCInfo(lcStartup) << "Stage: content folder";
            co_await PathMgr::init();
            break;
        case AppType::serverclient:
            qCInfo(lcStartup) << "Stage: host address";
            co_await IpManager::init();
            break;
        }
        qCInfo(lcStartup) << "Stage: signed-in pupil";
        co_await UserMgr::init();
        qCInfo(lcStartup) << "Stage: web view environment";
        co_await WebviewMgr::init();
    } catch (const std::exception &e) {
        qCWarning(lcStartup).noquote() << failureText(e);
    }
}

} // namespace ManagerServices

QCoro::Task<> runStartupStages()
{
    // The program's one locale, whatever the machine's: dates and numbers read the same on
    // every PC (the two content languages come from the program's own text table).
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qCInfo(lcStartup) << "Stage: environment";
    co_await Environment::loadEnvironment();
    // The directory is set by loadEnvironment(), so this cannot move above it. The configuration's
    // secrets are also registered with the log by then. A log file that fails to open costs a
    // warning, not the start-up.
    if (!DeveloperLog::openFile(Environment::localDataDirectory()))
        qCWarning(lcStartup).noquote() << "The log file cannot be opened in" << Environment::localDataDirectory();
    qCInfo(lcStartup) << "Stage: services";
    co_await Services::loadServices();
    // Static because install() is given its address: the observer has to outlive this coroutine's
    // frame.
    static GlobalStateObserver observer;
    StateObserver::install(&observer);
    qCInfo(lcStartup) << "Stage: state observer installed";
}
