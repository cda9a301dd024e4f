#include "app/WebviewMgr.h"

#include "util/Failure.h"
#include "util/Log.h"

#include <QPointer>
#include <QQuickWebEngineProfile>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace {
QPointer<QQuickWebEngineProfile> &environment()
{
    static QPointer<QQuickWebEngineProfile> profile;
    return profile;
}
} // namespace

QCoro::Task<> WebviewMgr::init()
{
    try {
        const char *version = qWebEngineChromiumVersion();
        if (!version)
            throw Failure(QStringLiteral("No web view runtime is installed"));
        qCInfo(lcStartup).noquote() << "Web view runtime: Chromium" << QString::fromLatin1(version);
        environment() = QQuickWebEngineProfile::defaultProfile();
        if (!environment())
            throw Failure(QStringLiteral("The web view environment could not be created"));
    } catch (const std::exception &e) {
        qCWarning(lcStartup).noquote() << failureText(e);
    }
    co_return;
}

QQuickWebEngineProfile *WebviewMgr::webViewEnvironment() { return environment(); }
