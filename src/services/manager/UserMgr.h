#pragma once

#include "models/User.h"

#include <QCoro/QCoroTask>

// The signed-in pupil: restored at start-up, signed in offline (registration) or online
// (backend account after a one-time-password check), profile changes stored locally and, when
// complete, on the backend, and sign-out. Two flags decide the start-up route: whether a pupil is
// signed in and whether that pupil has finished onboarding.
class UserMgr {
public:
    // Start-up: restores the signed-in pupil; failures are logged, never passed on.
    static QCoro::Task<> init();
    // Restores the pupil named by the installation record; fails with the "fetching_user_error"
    // text when the record names a pupil the store does not hold.
    static void fetchLoggedInUser();
    // Signs in a pupil from a registration or an online details form; failures are logged.
    static void loginOffline(const User &user);
    // Signs in on the backend once the one-time password was verified; phoneNumber is the ten
    // digits without the country code. Failures reach the caller.
    static QCoro::Task<> loginOnline(QString phoneNumber);
    // Takes the profile fields of user into the signed-in pupil (at once, before any wait), sends
    // the profile when it is complete and stores the pupil. Failures reach the caller.
    static QCoro::Task<> updateUserDetails(User user);
    // Signs out: the installation record names nobody and the session is cleared; always true.
    static bool logout();
    // Clears the session in memory.
    static void reset();

    // Replaces the signed-in pupil in memory, without storing (a change that the caller stores
    // through updateUserDetails or loginOffline next).
    static void replaceUser(const User &user);
    // Renewed backend tokens: replaced in memory only; the stored record keeps the old ones.
    static void setTokens(const QString &token, const QString &refreshToken);

    // The signed-in pupil; a fresh User (empty id) when nobody is signed in.
    static const User &user();
    static bool isLoggedIn();
    static bool isOnboarded();
    // The language of the static texts: the signed-in pupil's language when set, else the
    // installation's (what Bilingual::init loads).
    static QString userLang();
};
