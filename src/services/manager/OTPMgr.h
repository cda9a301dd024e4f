#pragma once

#include <QCoro/QCoroTask>

// Manager of the one-time-password client of the online mode.
class OTPMgr {
public:
    // Start-up step of this manager; failures are logged, never passed on.
    static QCoro::Task<> init();
};
