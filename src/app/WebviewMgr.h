#pragma once

#include <QCoro/QCoroTask>

class QQuickWebEngineProfile;

// The web view environment shared by every web view of the program.
class WebviewMgr {
public:
    // Start-up: queries the installed web view runtime's version (logged, not kept). A missing
    // runtime is logged and leaves the environment unset.
    static QCoro::Task<> init();
    // The environment with default settings, created on the first call after init() found the
    // runtime (starting the web engine is left until a web view needs it); nullptr when there is
    // no runtime or creating it failed (logged once).
    static QQuickWebEngineProfile *webViewEnvironment();
};
