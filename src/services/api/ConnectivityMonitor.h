#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

// The platform's connectivity monitoring: the current connection kinds ("none", "ethernet",
// "wifi", "mobile", "bluetooth", "other") and a signal per change. One shared instance lives in
// the service locator; tests put a ManualConnectivityMonitor there to switch the network off and on.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QStringList connectionKinds() const = 0;

    // The platform's monitor, or a manual one when VELMORA_CONNECTIVITY is "online" or
    // "offline" (end-to-end runs that must not depend on the machine's routes).
    static std::unique_ptr<ConnectivityMonitor> createDefault();

Q_SIGNALS:
    void changed(const QStringList &kinds);
};

// Connectivity as a test or a run says it is.
class ManualConnectivityMonitor final : public ConnectivityMonitor {
    Q_OBJECT
public:
    explicit ManualConnectivityMonitor(QStringList kinds = {QStringLiteral("ethernet")}, QObject *parent = nullptr);
    QStringList connectionKinds() const override { return m_kinds; }
    void setKinds(const QStringList &kinds);
    void setOnline(bool online) { setKinds({online ? QStringLiteral("ethernet") : QStringLiteral("none")}); }

private:
    QStringList m_kinds;
};
