#pragma once

#include "HttpCore.h"

#include <QHash>

namespace Standins {

// The one-time-password service. Every call needs the headers "X-Widget-Id" and
// "X-Auth-Token" of the service account; replies carry "type" ("success" or "error") with
// "message" and, for a refused password, "error":
//   POST /otp/send   {"identifier": "91…"}            → message = the request id
//   POST /otp/verify {"reqId", "otp"}                  → success, or error "Invalid OTP" / "OTP expired"
//   POST /otp/retry  {"reqId", "retryChannel"}         → a new password for the request
// The password it "sends" is kept for tests (lastOtp) and printed in demo mode. Control call:
// GET /__standin/otp?identifier=91… → {"identifier", "reqId", "otp"}.
class OtpService final : public Service {
    Q_OBJECT
public:
    OtpService(QString widgetId, QString authToken, QObject *parent = nullptr);
    void setDemo(bool on) { m_demo = on; }

    QString lastOtp(const QString &identifier) const;
    QString lastRequestId(const QString &identifier) const { return m_lastRequest.value(identifier); }

    static constexpr int kMaxAttempts = 5;
    static constexpr qint64 kLifetimeMs = 10 * 60 * 1000;

protected:
    Response handle(const Request &request) override;
    std::optional<Response> control(const Request &request) override;

private:
    struct Pending {
        QString identifier;
        QString otp;
        qint64 expiresAtMs = 0;
        int attempts = 0;
    };
    void sendPassword(const QString &reqId);

    QString m_widgetId;
    QString m_authToken;
    bool m_demo = false;
    QHash<QString, Pending> m_pending;       // by request id
    QHash<QString, QString> m_lastRequest;   // identifier → newest request id
};

} // namespace Standins
