/*
 * Checks what a page loads beyond its top-level document and blocks the files WebViewSession
 * refuses.
 */
#include "app/ContentFileGuard.h"

#include "services/media/MediaService.h"
#include "state/webview/WebViewSession.h"
#include "util/Log.h"

void ContentFileGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Returning without block() lets the request go on unchanged.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        return;
    if (!WebViewSession::fileReadAllowed(info.requestUrl(), info.firstPartyUrl(), MediaService::contentRoot())) {
        qCWarning(lcUi).noquote() << "A page asked for a file outside its content; refused:" << info.requestUrl().toLocalFile();
        info.block(true);
    }
}
