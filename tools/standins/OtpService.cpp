/*
 * Hands out six-digit passwords over HTTP and checks them, keeping each open request in m_pending
 * under its request id. A send creates the entry and sendPassword fills it; a successful verify
 * removes it, and a retry fills it afresh under the same id. m_lastRequest leads from an
 * identifier to its newest request id, which is how lastOtp and the control call find the password
 * a test needs.
 */
#include "OtpService.h"

#include "IssuedSecrets.h"

#include "UserDirectory.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <boost/json.hpp>

#include <cstdio>

namespace Standins {

namespace json = boost::json;

namespace {

// Refusals built here travel with HTTP status 200 too, so a client has to read "type" to tell
// success from error.
Response reply(const char *type, const QString &message, const QString &error = {})
{
    json::object body{{"type", type}, {"message", message.toStdString()}};
    if (!error.isEmpty())
        body["error"] = error.toStdString();
    return Response::json(200, body);
}

} // namespace

OtpService::OtpService(QString widgetId, QString authToken, QObject *parent)
    : Service(QStringLiteral("otp"), parent), m_widgetId(std::move(widgetId)), m_authToken(std::move(authToken))
{
}

// Both lookups fall back to a default value: an unknown identifier, or one whose newest request
// was already verified, gives an empty string.
QString OtpService::lastOtp(const QString &identifier) const
{
    return m_pending.value(m_lastRequest.value(identifier)).otp;
}

void OtpService::sendPassword(const QString &reqId)
{
    auto &pending = m_pending[reqId];
    // The upper bound is excluded, so the range is 100000 to 999999 and the text has six digits
    // without padding.
    pending.otp = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
    IssuedSecrets::note(QStringLiteral("one-time password"), pending.otp);
    pending.expiresAtMs = QDateTime::currentMSecsSinceEpoch() + kLifetimeMs;
    // A retry also passes here, so a new password comes with a full set of guesses as well as a
    // new lifetime.
    pending.attempts = 0;
    m_lastRequest.insert(pending.identifier, reqId);
    if (m_demo) {
        std::printf("otp %s %s\n", qPrintable(pending.identifier), qPrintable(pending.otp));
        std::fflush(stdout);
    }
}

Response OtpService::handle(const Request &request)
{
    if (request.method != "POST")
        return Response::error(405, QStringLiteral("method-not-allowed"));
    // An empty configured value switches off the check of its header; the other header is still
    // compared.
    if ((!m_widgetId.isEmpty() && request.header("X-Widget-Id") != m_widgetId.toUtf8())
        || (!m_authToken.isEmpty() && request.header("X-Auth-Token") != m_authToken.toUtf8())) {
        json::object body{{"type", "error"}, {"message", "Invalid widget or auth token"}};
        return Response::json(401, body);
    }
    const auto body = request.json();
    if (request.path == QLatin1String("/otp/send")) {
        static const QRegularExpression identifierPattern(QStringLiteral("^\\d{10,15}$"));
        const QString identifier = textAt(body, "identifier");
        if (!identifierPattern.match(identifier).hasMatch())
            return reply("error", QStringLiteral("Invalid identifier"));
        const QString reqId = randomHex(12);
        m_pending[reqId].identifier = identifier;
        sendPassword(reqId);
        return reply("success", reqId);
    }
    const QString reqId = textAt(body, "reqId");
    const auto pending = m_pending.find(reqId);
    // Every path but /otp/send needs the id of an open request. A verified id has been erased and
    // is answered as unknown.
    if (pending == m_pending.end())
        return reply("error", QStringLiteral("Unknown request"));
    if (request.path == QLatin1String("/otp/verify")) {
        if (QDateTime::currentMSecsSinceEpoch() >= pending->expiresAtMs)
            return reply("error", QStringLiteral("OTP expired"), QStringLiteral("OTP expired"));
        if (textAt(body, "otp") != pending->otp) {
            // With kMaxAttempts at 5, the fifth wrong guess still answers "Invalid OTP", but the
            // next try gets "OTP expired" even with the right password, until a retry renews it.
            if (++pending->attempts >= kMaxAttempts)
                pending->expiresAtMs = 0; // too many guesses: the password is spent
            return reply("error", QStringLiteral("Invalid OTP"), QStringLiteral("Invalid OTP"));
        }
        m_pending.erase(pending);
        return reply("success", QStringLiteral("OTP verified successfully"));
    }
    if (request.path == QLatin1String("/otp/retry")) {
        sendPassword(reqId);
        return reply("success", reqId);
    }
    return Response::error(404, QStringLiteral("not-found"));
}

std::optional<Response> OtpService::control(const Request &request)
{
    if (request.path.mid(kControlPrefix.size()) != QLatin1String("otp"))
        return std::nullopt;
    const QString identifier = request.queryValue(QStringLiteral("identifier"));
    return Response::json(200, json::object{
                                   {"identifier", identifier.toStdString()},
                                   {"reqId", lastRequestId(identifier).toStdString()},
                                   {"otp", lastOtp(identifier).toStdString()},
                               });
}

} // namespace Standins
