#pragma once

#include <QCoro/QCoroTask>

class QObject;

// The web view environment shared by every web view of the program.
class WebviewMgr {
public:
    // Start-up: the web engine is not loaded here (see webViewEnvironment()), unless
    // VELMORA_WEBVIEW_AT_START asks for it at once (a check of the engine's own set-up).
    static QCoro::Task<> init();
    // The environment with default settings, created on the first call: the web engine is
    // loaded then, with the runtime's version logged. nullptr when there is no runtime or creating
    // the environment failed (logged once).
    static QObject *webViewEnvironment();
};
