#pragma once

#include "StandinSet.h"
#include "config/Config.h"
#include "support/TestSupport.h"

#include <QStringList>

#include <memory>

class ManualConnectivityMonitor;

// One test's world for the web services: a clean sandbox, every stand-in service on a free
// loopback port, a configuration (online mode) and installation settings whose addresses and
// credentials point at them, and a connectivity monitor the test switches.
class OnlineSandbox {
public:
    explicit OnlineSandbox(const QString &drive = Standins::fixtureDrive());
    ~OnlineSandbox();

    TestSupport::Sandbox &sandbox() { return m_sandbox; }
    Standins::StandinSet &standins() { return *m_standins; }
    ManualConnectivityMonitor &connectivity();
    const Config &config() const { return m_config; }

    static inline const QString kAuthorization = QStringLiteral("installation-authorization-of-test");
    static inline const QString kWidgetId = QStringLiteral("widget-of-test");
    static inline const QString kOtpToken = QStringLiteral("otp-auth-token-of-test");

private:
    TestSupport::Sandbox m_sandbox;
    std::unique_ptr<Standins::StandinSet> m_standins;
    Config m_config;
};

// Collects every log message while it lives (messages still reach the previous handler).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const { return m_lines; }
    // How many messages contain the text.
    int count(const QString &text) const;
    bool contains(const QString &text) const { return count(text) > 0; }

private:
    QStringList m_lines;
};
