/*
 * Reports the Chromium version and installs the file guard on the default Quick profile, which it
 * hands back as the environment.
 */
#include "WebEnginePlugin.h"

#include "ContentFileGuard.h"

#include <QQuickWebEngineProfile>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

QString WebEnginePlugin::chromiumVersion() const
{
    const char *version = qWebEngineChromiumVersion();
    return version ? QString::fromLatin1(version) : QString();
}

QObject *WebEnginePlugin::createEnvironment(FileReadRule rule)
{
    QQuickWebEngineProfile *profile = QQuickWebEngineProfile::defaultProfile();
    // Before any view of the environment loads a page.
    if (profile)
        profile->setUrlRequestInterceptor(new ContentFileGuard(std::move(rule), profile));
    // Null when there is no default profile; no guard has been installed then.
    return profile;
}

#include "moc_WebEnginePlugin.cpp"
