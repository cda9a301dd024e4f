#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Stands between every web view of the program and the PC's files. The web engine lets a page
// loaded from a file read any other file (its scripts and pictures need that) and send what it
// read anywhere; this refuses every file a page asks for that WebViewSession::fileReadAllowed
// does not allow. Top-level pages are not its business: the view's navigation rule decides them.
class ContentFileGuard final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
