#pragma once

#include "models/User.h"
#include "util/Failure.h"

#include <QCoro/QCoroTask>
#include <boost/json/value.hpp>

#include <optional>

// The signed-in pupil: restored at start-up, signed in offline (registration) or online
// (backend account after a one-time-password check), profile changes stored locally and, when
// complete, on the backend, and sign-out. Two flags decide the start-up route: whether a pupil is
// signed in and whether that pupil has finished onboarding.
class UserMgr {
public:
    // Start-up: moves tokens that records still hold into the vault (TokenMigration.h), restores
    // the signed-in pupil and its tokens from the vault; failures are logged, never passed on.
    static QCoro::Task<> init();
    // Restores the pupil named by the installation record, with the tokens its record holds (the
    // vault's are init's to add); fails with the "fetching_user_error" text when the record
    // names a pupil the store does not hold.
    static void fetchLoggedInUser();
    // Signs in a pupil from a registration or an online details form: the pupil's record is
    // stored, then the installation record naming it, then the session changes. Failures are
    // logged, leave the session as it was and come back as their text (a profile update must
    // not say it stored what it did not).
    static Either<void> loginOffline(const User &user);
    // Signs in on the backend once the one-time password was verified; phoneNumber is the ten
    // digits without the country code. The tokens go to the vault (TokenVault.h), not the record. The account's uid is both the record's key and the
    // pupil's id, whatever the profile's "uid" says. Failures reach the caller and sign nobody in.
    static QCoro::Task<> loginOnline(QString phoneNumber);
    // The answers loginOnline reads. The account service's: its "uid", "token" and "refreshToken"
    // texts; fails when it is no object, lacks one or holds an empty uid. The profile service's:
    // the pupil in its "data" object (User::fromJson); fails when there is none.
    struct Account {
        QString uid;
        QString token;
        QString refreshToken;
    };
    static Account accountOf(const boost::json::value &answer);
    static User pupilOf(const std::optional<boost::json::object> &answer);
    // Takes the profile fields of user into the signed-in pupil and stores it; the session
    // changes only once the store has accepted the change. Online a complete profile is sent
    // first and a failed send fails the update. In the offline modes the record is stored first
    // and always; a complete profile is then sent in the background only while the pupil holds
    // a sign-in token, and a failed send is only logged. The pupil stored is the one user names,
    // as it is when the store happens (tokens renewed meanwhile kept); when that pupil is no
    // longer signed in by then, nothing is stored and the update fails. Failures reach the caller.
    static QCoro::Task<> updateUserDetails(User user);
    // Signs out: the installation record names nobody, the session is cleared and the pupil's
    // tokens are forgotten (the vault's in the background); always true.
    static bool logout();
    // Clears the session in memory.
    static void reset();

    // Replaces the signed-in pupil in memory, without storing, for a record the caller has just
    // stored itself (an existing pupil chosen again).
    static void replaceUser(const User &user);
    // Renewed backend tokens: replaced in memory only; the vault keeps the old ones.
    static void setTokens(const QString &token, const QString &refreshToken);

    // The signed-in pupil; a fresh User (empty id) when nobody is signed in.
    static const User &user();
    static bool isLoggedIn();
    static bool isOnboarded();
    // The language of the static texts: the signed-in pupil's language when set, else the
    // installation's (what Bilingual::init loads).
    static QString userLang();
};
