#pragma once

#include <QCoro/QCoroTask>

// Manager of the signed-in pupil.
class UserMgr {
public:
    // Start-up step of this manager; failures are logged, never passed on.
    static QCoro::Task<> init();
};
