#pragma once

#include <QCoro/QCoroTask>

class QQuickWebEngineProfile;

// The web view environment shared by every web view of the program.
class WebviewMgr {
public:
    // Queries the installed web view runtime's version (logged, not kept), then creates the
    // environment with default settings. A failure is logged and leaves the environment unset.
    static QCoro::Task<> init();
    static QQuickWebEngineProfile *webViewEnvironment();
};
