#pragma once

#include <QHash>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

namespace Standins {

// The accounts and sign-in tokens shared by the account service (which creates accounts) and
// the profile and content service (which checks tokens and keeps profiles). Access tokens expire
// after a lifetime; refresh tokens stay valid for the life of the stand-in unless they are made
// single-use. Every token issued is noted for the secret scan of the test logs (IssuedSecrets.h).
class UserDirectory {
public:
    struct Tokens {
        QString token;
        QString refreshToken;
    };
    enum class TokenState { valid, expired, unknown };

    // The account of a phone number ("+91…"), created with a fresh profile on first use.
    QString accountForPhone(const QString &phoneNumber);
    // A new access token and refresh token for the account.
    Tokens issueTokens(const QString &uid);
    // Whether an access token is valid, expired or unknown, and whose it is.
    TokenState check(const QString &token, QString *uid = nullptr) const;
    // A new access token for a valid refresh token, with a new refresh token when rotate is set
    // (else the old one stays valid and is returned); nothing for an unknown refresh token, or
    // for one already used when refresh tokens are single-use.
    std::optional<Tokens> refresh(const QString &refreshToken, bool rotate = true);
    // A rotated refresh token is good for one renewal only (as some identity services have it):
    // two renewals with the same one, the second is refused.
    void setSingleUseRefreshTokens(bool on) { m_singleUse = on; }

    boost::json::object profile(const QString &uid) const;
    // Takes every member of fields into the profile and returns the whole profile.
    boost::json::object updateProfile(const QString &uid, const boost::json::object &fields);

    // Every access token issued so far counts as expired from now on.
    void expireAllTokens();
    void setTokenLifetimeMs(qint64 ms) { m_lifetimeMs = ms; }
    // Every phone number that has an account.
    QStringList phoneNumbers() const { return m_uidByPhone.keys(); }

private:
    QString issueAccessToken(const QString &uid);

    struct Session {
        QString uid;
        qint64 expiresAtMs = 0;
    };
    QHash<QString, QString> m_uidByPhone;
    QHash<QString, boost::json::object> m_profiles;  // by uid
    QHash<QString, Session> m_sessions;              // by access token
    QHash<QString, QString> m_refreshTokens;         // refresh token → uid
    qint64 m_lifetimeMs = 60 * 60 * 1000;
    bool m_singleUse = false;
};

// A random text of hexadecimal digits (identifiers, tokens).
QString randomHex(int bytes);

} // namespace Standins
