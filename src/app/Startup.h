#pragma once

#include <QCoro/QCoroTask>

// The service stage of start-up: store, API services, content cipher, then the managers.
namespace Services {
QCoro::Task<> loadServices();
}

// The manager stage: media playback, the mode's manager, the signed-in pupil, the web view
// environment.
namespace ManagerServices {
QCoro::Task<> loadServices();
}

// Start-up after the UI binding and the registry: the default locale (English, United States),
// environment, services, the state observer.
// Everything but a failing preferences store is guarded; this never throws.
QCoro::Task<> runStartupStages();
