#pragma once

#include "app/WebEngineRuntime.h"

#include <QWebEngineUrlRequestInterceptor>

// Stands between every web view of the program and the PC's files. The web engine lets a page
// loaded from a file read any other file (its scripts and pictures need that) and send what it
// read anywhere; this refuses every file a page asks for that the program's rule does not allow
// (WebViewSession::fileReadAllowed, which also logs the refusal). Top-level pages are not its
// business: the view's navigation rule decides them.
class ContentFileGuard final : public QWebEngineUrlRequestInterceptor {
public:
    ContentFileGuard(WebEngineRuntime::FileReadRule rule, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_rule(std::move(rule))
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    WebEngineRuntime::FileReadRule m_rule;
};
