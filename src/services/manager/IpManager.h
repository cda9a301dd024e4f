#pragma once

#include <QCoro/QCoroTask>

// Manager of the host address of the serverclient mode.
class IpManager {
public:
    // Start-up step of this manager; failures are logged, never passed on.
    static QCoro::Task<> init();
};
