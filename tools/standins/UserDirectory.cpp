/*
 * Keeps accounts, profiles and sign-in tokens in memory, in hashes that start out empty. A phone
 * number leads to a uid, and that uid keys the profile and is stored beside both kinds of token.
 * Sign-in goes through accountForPhone and then issueTokens; later requests go through check, and
 * renewals through refresh, which shares the issuing code.
 */
#include "UserDirectory.h"

#include "IssuedSecrets.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace Standins {

// Each byte gives two digits, so randomHex(10) is 20 characters long. The array may start
// uninitialised because the loop overwrites every byte.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (auto &byte : raw)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

QString UserDirectory::accountForPhone(const QString &phoneNumber)
{
    if (const auto it = m_uidByPhone.constFind(phoneNumber); it != m_uidByPhone.constEnd())
        return *it;
    const QString uid = QStringLiteral("uid-") + randomHex(10);
    m_uidByPhone.insert(phoneNumber, uid);
    // A new account as the backend would describe it: the phone number and the account's
    // flags; the pupil's choices arrive later through the profile saves.
    m_profiles.insert(uid, boost::json::object{
                               {"uid", uid.toStdString()},
                               {"mobile", phoneNumber.toStdString()},
                               {"user_type", "student"},
                               {"login_type", "phone"},
                               {"app_language", "english"},
                               {"email_verified", false},
                               {"mobile_verified", true},
                               {"is_disabled", false},
                               {"server_time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
                           });
    return uid;
}

QString UserDirectory::issueAccessToken(const QString &uid)
{
    const QString token = QStringLiteral("at-") + randomHex(16);
    IssuedSecrets::note(QStringLiteral("access token"), token);
    // The expiry is fixed here, so a later setTokenLifetimeMs changes only the tokens issued after
    // it.
    m_sessions.insert(token, {uid, QDateTime::currentMSecsSinceEpoch() + m_lifetimeMs});
    return token;
}

UserDirectory::Tokens UserDirectory::issueTokens(const QString &uid)
{
    Tokens tokens{issueAccessToken(uid), QStringLiteral("rt-") + randomHex(16)};
    IssuedSecrets::note(QStringLiteral("refresh token"), tokens.refreshToken);
    m_refreshTokens.insert(tokens.refreshToken, uid);
    return tokens;
}

UserDirectory::TokenState UserDirectory::check(const QString &token, QString *uid) const
{
    const auto it = m_sessions.constFind(token);
    if (it == m_sessions.constEnd())
        return TokenState::unknown;
    // The uid is handed out for an expired token too; for an unknown one the caller's string stays
    // untouched.
    if (uid)
        *uid = it->uid;
    return QDateTime::currentMSecsSinceEpoch() < it->expiresAtMs ? TokenState::valid : TokenState::expired;
}

std::optional<UserDirectory::Tokens> UserDirectory::refresh(const QString &refreshToken, bool rotate)
{
    const auto it = m_refreshTokens.constFind(refreshToken);
    if (it == m_refreshTokens.constEnd())
        return std::nullopt;
    if (rotate) {
        // Copied out first, because the remove and the insert in issueTokens both change the hash
        // the iterator points into.
        const QString uid = *it;
        if (m_singleUse)
            m_refreshTokens.remove(refreshToken);
        return issueTokens(uid);
    }
    return Tokens{issueAccessToken(*it), refreshToken};
}

boost::json::object UserDirectory::profile(const QString &uid) const { return m_profiles.value(uid); }

boost::json::object UserDirectory::updateProfile(const QString &uid, const boost::json::object &fields)
{
    // An unknown uid gets an empty profile here. The merge is shallow: a nested object replaces
    // the old one whole, and members not named in fields stay.
    auto &profile = m_profiles[uid];
    for (const auto &member : fields)
        profile[member.key()] = member.value();
    return profile;
}

void UserDirectory::expireAllTokens()
{
    // The sessions stay in the hash, so check answers expired rather than unknown, and refresh
    // tokens still work.
    for (auto &session : m_sessions)
        session.expiresAtMs = 0;
}

} // namespace Standins
