#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

class QObject;

// What the program asks of the web engine, implemented by the plugin "velmora_webengine"
// (LazyPlugin), the one part of the program that links the engine.
class WebEngineRuntime {
public:
    // Whether a page that `firstParty` shows may read the file `request` (a picture, a script).
    using FileReadRule = std::function<bool(const QUrl &request, const QUrl &firstParty)>;

    virtual ~WebEngineRuntime() = default;
    // The Chromium version of the installed engine; empty when there is none.
    virtual QString chromiumVersion() const = 0;
    // The engine's default profile, the environment every web view of the program shares, with
    // every file a page asks for passed through `rule` first (refused ones are blocked). nullptr
    // when it cannot be created. Called once.
    virtual QObject *createEnvironment(FileReadRule rule) = 0;
};

#define WebEngineRuntime_iid "org.velmora.WebEngineRuntime/1"
Q_DECLARE_INTERFACE(WebEngineRuntime, WebEngineRuntime_iid)
