/*
 * Applies the file-read rule to requests below the main frame and blocks those it refuses.
 */
#include "ContentFileGuard.h"

void ContentFileGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
        return;
    if (!m_rule(info.requestUrl(), info.firstPartyUrl()))
        info.block(true);
}
