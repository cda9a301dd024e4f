#include "app/WebviewMgr.h"

#include "app/WebEngineRuntime.h"
#include "services/media/MediaService.h"
#include "state/webview/WebViewSession.h"
#include "util/LazyPlugin.h"
#include "util/Log.h"

#include <QPointer>

namespace {

struct Environment {
    bool creationTried = false;
    QPointer<QObject> profile;
};

Environment &state()
{
    static Environment environment;
    return environment;
}

bool fileReadAllowed(const QUrl &request, const QUrl &firstParty)
{
    if (WebViewSession::fileReadAllowed(request, firstParty, MediaService::contentRoot()))
        return true;
    qCWarning(lcUi).noquote() << "A page asked for a file outside its content; refused:" << request.toLocalFile();
    return false;
}

} // namespace

QCoro::Task<> WebviewMgr::init()
{
    // Loading the web engine (over 150 MB of library) took longer than the whole rest of
    // start-up and tens of MB (bench/bench_startup), for pages that many sessions never open:
    // the first web view loads it.
    if (qEnvironmentVariableIsSet("VELMORA_WEBVIEW_AT_START"))
        webViewEnvironment();
    co_return;
}

QObject *WebviewMgr::webViewEnvironment()
{
    auto &s = state();
    if (s.creationTried)
        return s.profile;
    s.creationTried = true;
    auto *runtime = LazyPlugin::get<WebEngineRuntime>(QStringLiteral("velmora_webengine"));
    const QString version = runtime ? runtime->chromiumVersion() : QString();
    if (version.isEmpty()) {
        qCWarning(lcStartup) << "No web view runtime is installed";
        return nullptr;
    }
    qCInfo(lcStartup).noquote() << "Web view runtime: Chromium" << version;
    s.profile = runtime->createEnvironment(fileReadAllowed);
    if (!s.profile)
        qCWarning(lcStartup) << "The web view environment could not be created";
    return s.profile;
}
