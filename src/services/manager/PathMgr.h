#pragma once

#include <QCoro/QCoroTask>

// Manager of the content folder of the standalone mode.
class PathMgr {
public:
    // Start-up step of this manager; failures are logged, never passed on.
    static QCoro::Task<> init();
};
