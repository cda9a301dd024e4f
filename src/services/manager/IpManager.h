#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The host PC of the serverclient mode: its address, checked by probing its file service.
class IpManager {
public:
    // Start-up: checks the saved address; failures are logged.
    static QCoro::Task<> init();
    // Checks Application.localServerIP; fails with kNoAnswer when the host does not answer.
    static QCoro::Task<> validateSavedAddress();
    // Waits one second, checks ip, then stores it as the saved address.
    static QCoro::Task<> setIPAddress(const QString &ip);
    // GET <fileURL(ip)>?file_name=Tarsel: a direct status 200 sets hostAddress to ip, makes this
    // PC's copy of that host's content the content tab (HostContent) and gives true; anything else (a redirect, another status, a broken or overlong answer, a time-out)
    // clears hostAddress and gives false.
    static QCoro::Task<bool> validateIpAddress(const QString &ip);

    static QString fileURL(const QString &ip);
    // The validated host address ("" until a host has answered; cleared by every failed check).
    static const QString &hostAddress();
    static void resetForTesting();

    static inline const QString kNoAnswer = QStringLiteral("The Entered IP Address did not respond.");
    static constexpr int kPort = 5500;
    static constexpr int kSettleDelayMs = 1000;
    static constexpr int kProbeTimeoutMs = 15000;
    static constexpr int kProbeDeadlineMs = 30000;
};
