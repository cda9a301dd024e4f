/*
 * Answers one route that opens an account for a phone number and returns fresh tokens for it. The
 * checks run in a fixed order, path, method, authorization and then number, and the first that
 * fails decides the status, so the user directory is touched only after all four pass. The
 * accounts live in a directory held by reference, which must outlive this service.
 */
#include "AccountService.h"

#include <QRegularExpression>
#include <boost/json.hpp>

namespace Standins {

bool authorized(const Request &request, const QString &expected)
{
    return expected.isEmpty() || request.header("Authorization") == expected.toUtf8();
}

AccountService::AccountService(UserDirectory &users, QString authorization, QObject *parent)
    : Service(QStringLiteral("account"), parent), m_users(users), m_authorization(std::move(authorization))
{
}

Response AccountService::handle(const Request &request)
{
    if (request.path != QLatin1String("/auth/create-user"))
        return Response::error(404, QStringLiteral("not-found"));
    if (request.method != "POST")
        return Response::error(405, QStringLiteral("method-not-allowed"));
    if (!authorized(request, m_authorization))
        return Response::error(401, QStringLiteral("auth/unauthorized"));
    const auto body = request.json();
    static const QRegularExpression indianNumber(QStringLiteral("^\\+91\\d{10}$"));
    const QString number = textAt(body, "phoneNumber");
    if (!indianNumber.match(number).hasMatch())
        return Response::error(400, QStringLiteral("auth/invalid-phone-number"));
    const QString uid = m_users.accountForPhone(number);
    // Without a platform in the body the profile is left alone, so an earlier value is not
    // overwritten with an empty one.
    if (const QString platform = textAt(body, "regPlatform"); !platform.isEmpty())
        m_users.updateProfile(uid, boost::json::object{{"reg_platform", platform.toStdString()}});
    const auto tokens = m_users.issueTokens(uid);
    return Response::json(200, boost::json::object{
                                   {"uid", uid.toStdString()},
                                   {"token", tokens.token.toStdString()},
                                   {"refreshToken", tokens.refreshToken.toStdString()},
                               });
}

} // namespace Standins
