#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// The client of the one-time-password service, whose address is the installation setting
// "otp_base_url". It works only once it has the service account's widget id and auth token
// (OTPMgr hands them over at start-up); they travel as the headers "X-Widget-Id" and
// "X-Auth-Token", never in an address. Each call returns the service's reply object ("type",
// "message", "error"), also when the service refuses with an error status; nothing when the
// client is not configured. A request that reaches no answer fails with a RequestFailure.
//   POST /otp/send {"identifier"}   POST /otp/verify {"reqId", "otp"}
//   POST /otp/retry {"reqId", "retryChannel"}
namespace OtpClient {

void configure(const QString &widgetId, const QString &authToken);
bool isConfigured();

QCoro::Task<std::optional<boost::json::object>> send(QString identifier);
QCoro::Task<std::optional<boost::json::object>> verify(QString otp, QString reqId);
QCoro::Task<std::optional<boost::json::object>> retry(QString reqId, QString retryChannel);

// Forgets the credentials and the HTTP client (tests).
void resetForTesting();

inline const QString kBaseUrlSetting = QStringLiteral("otp_base_url");

} // namespace OtpClient
