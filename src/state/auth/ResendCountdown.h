#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The countdown of the password dialog's resend control, on the program's clock. start() counts
// 60 seconds down, one a second; the first tick that finds the count at 0 stops it and shows the
// "Resend" link (61 seconds after the start). stop() ends it (the dialog closed); a new start()
// begins again at 60. `text` is what the control shows: "Resend OTP in 1:00" … "0:00", then
// "Resend".
class ResendCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(bool linkShown READ linkShown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    explicit ResendCountdown(QObject *parent = nullptr) : QObject(parent) {}
    ~ResendCountdown() override { ++m_generation; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

    int remaining() const { return m_remaining; }
    bool linkShown() const { return m_linkShown; }
    bool running() const { return m_running; }
    QString text() const;

    // "Resend OTP in " and the seconds as minutes, ":" and two-digit seconds (1:00, 0:59 …).
    static QString countdownText(int seconds);

    static constexpr int kStartSeconds = 60;
    static constexpr int kTickMs = 1000;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> run(quint64 generation);

    int m_remaining = kStartSeconds;
    bool m_linkShown = false;
    bool m_running = false;
    // Each start or stop begins a new generation; a tick of an older one ends its loop.
    quint64 m_generation = 0;
};
