#include "app/WebviewMgr.h"

#include "app/ContentFileGuard.h"

#include "util/Failure.h"
#include "util/Log.h"

#include <QPointer>
#include <QQuickWebEngineProfile>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace {

struct Environment {
    bool runtimeFound = false;
    bool creationTried = false;
    QPointer<QQuickWebEngineProfile> profile;
};

Environment &state()
{
    static Environment environment;
    return environment;
}

} // namespace

QCoro::Task<> WebviewMgr::init()
{
    try {
        const char *version = qWebEngineChromiumVersion();
        if (!version)
            throw Failure(QStringLiteral("No web view runtime is installed"));
        qCInfo(lcStartup).noquote() << "Web view runtime: Chromium" << QString::fromLatin1(version);
        // Creating the environment starts the web engine, which took longer than the whole rest of
        // start-up and tens of MB (bench/bench_startup), for pages that many sessions never
        // open: it is created when the first web view asks for it.
        state().runtimeFound = true;
        // A check of the web engine's own set-up (its sandbox, say) asks for it at once.
        if (qEnvironmentVariableIsSet("VELMORA_WEBVIEW_AT_START"))
            webViewEnvironment();
    } catch (const std::exception &e) {
        qCWarning(lcStartup).noquote() << failureText(e);
    }
    co_return;
}

QQuickWebEngineProfile *WebviewMgr::webViewEnvironment()
{
    auto &s = state();
    if (s.runtimeFound && !s.creationTried) {
        s.creationTried = true;
        s.profile = QQuickWebEngineProfile::defaultProfile();
        if (!s.profile) {
            qCWarning(lcStartup) << "The web view environment could not be created";
        } else {
            // Before any view of the environment loads a page.
            s.profile->setUrlRequestInterceptor(new ContentFileGuard(s.profile));
        }
    }
    return s.profile;
}
