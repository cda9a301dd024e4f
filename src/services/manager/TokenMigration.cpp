#include "services/manager/TokenMigration.h"

#include "services/database/Database.h"
#include "services/manager/TokenVault.h"
#include "util/Failure.h"
#include "util/Log.h"

#include <utility>

namespace {

// The records that still hold tokens, by key; a record that cannot be read is left alone.
QList<std::pair<QString, User>> recordsWithTokens()
{
    QList<std::pair<QString, User>> found;
    const auto &box = Database::getBox<User>(Boxes::user);
    for (const QString &key : box.keys()) {
        try {
            const auto record = box.get(key);
            if (record && (!record->authToken.isEmpty() || !record->refreshToken.isEmpty()))
                found.append({key, *record});
        } catch (const std::exception &e) {
            qCWarning(lcSession).noquote() << "A stored pupil's tokens stay in place:" << failureText(e);
        }
    }
    return found;
}

} // namespace

QCoro::Task<> moveStoredTokensToVault(TokenVault &vault)
{
    try {
        const auto records = recordsWithTokens();
        for (const auto &entry : records) {
            const QString &key = entry.first;
            const User &record = entry.second;
            SignInTokens tokens{record.authToken, record.refreshToken};
            const TokenVault::Place place = co_await vault.write(key, std::move(tokens));
            // The vault has said the keyring is unavailable; the other records would only hear
            // the same, each after its own wait.
            if (place == TokenVault::Place::memory)
                co_return;
            Database::putDataToBox<User>(Boxes::user, record.copyWith({.authToken = QString(), .refreshToken = QString()}), key);
            qCInfo(lcSession).noquote() << "The sign-in of" << key << "moved from the store into the keyring";
        }
    } catch (const std::exception &e) {
        qCWarning(lcSession).noquote() << "Moving the stored sign-ins into the keyring stopped:" << failureText(e);
    }
}
