#pragma once

#include "HttpCore.h"
#include "UserDirectory.h"

namespace Standins {

// The account service: POST "/auth/create-user" {"phoneNumber", "regPlatform"} creates (or
// opens) the account of a phone number and answers {"uid", "token", "refreshToken"}. Callers
// must send the installation's "Authorization" header when one is configured.
class AccountService final : public Service {
    Q_OBJECT
public:
    AccountService(UserDirectory &users, QString authorization, QObject *parent = nullptr);

protected:
    Response handle(const Request &request) override;

private:
    UserDirectory &m_users;
    QString m_authorization;
};

// Whether a request carries the expected "Authorization" value (anything goes when none is set).
bool authorized(const Request &request, const QString &expected);

} // namespace Standins
