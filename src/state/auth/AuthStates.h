#pragma once

#include "models/User.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The states of AuthCubit for the offline registration; the online sign-in adds its own.

using KeyedUser = std::pair<QString, User>;

struct AuthInitialState {
    static constexpr const char *name = "AuthInitialState";
};

// A state was chosen; its districts are being listed.
struct AuthCityLoadingState {
    static constexpr const char *name = "AuthCityLoadingState";
    QString state;
};
struct AuthCityLoadedState {
    static constexpr const char *name = "AuthCityLoadedState";
    QStringList cities;
    QString state;
    QString describe() const { return QStringLiteral("AuthCityLoadedState(%1: %2 districts)").arg(state).arg(cities.size()); }
};
struct AuthSelectedCityState {
    static constexpr const char *name = "AuthSelectedCityState";
    QString city;
};

struct AuthExistingUserDetailsLoadingState {
    static constexpr const char *name = "AuthExistingUserDetailsLoadingState";
};
// The pupils to show, in store order.
struct AuthExistingUserDetailsLoadedState {
    static constexpr const char *name = "AuthExistingUserDetailsLoadedState";
    QList<KeyedUser> users;
    QString describe() const { return QStringLiteral("AuthExistingUserDetailsLoadedState(%1 pupils)").arg(users.size()); }
};
struct AuthExistingUserDetailsErrorState {
    static constexpr const char *name = "AuthExistingUserDetailsErrorState";
    QString message;
    QString describe() const { return QStringLiteral("AuthExistingUserDetailsErrorState(%1)").arg(message); }
};
struct AuthExistingUserDetailsSettingLoadingState {
    static constexpr const char *name = "AuthExistingUserDetailsSettingLoadingState";
};
struct AuthExistingUserDetailsSetState {
    static constexpr const char *name = "AuthExistingUserDetailsSetState";
};
struct AuthExistingUserDetailsSettingErrorState {
    static constexpr const char *name = "AuthExistingUserDetailsSettingErrorState";
    QString message;
    QString describe() const { return QStringLiteral("AuthExistingUserDetailsSettingErrorState(%1)").arg(message); }
};
// A new registration names a pupil already registered on this PC (the same roll number and the
// same name, whatever its case): nothing was stored; the screen offers that pupil instead.
struct AuthDuplicatePupilState {
    static constexpr const char *name = "AuthDuplicatePupilState";
    KeyedUser pupil;
    QString describe() const { return QStringLiteral("AuthDuplicatePupilState(%1)").arg(pupil.first); }
};

// The online sign-in by one-time password.

// The number field changed: whether the typed number is a mobile number.
struct AuthLoginValidNumber {
    static constexpr const char *name = "AuthLoginValidNumber";
    bool valid = false;
    QString describe() const { return QStringLiteral("AuthLoginValidNumber(%1)").arg(valid ? u"yes" : u"no"); }
};
// A send or a sign-in is under way (busy) or over.
struct AuthLoginOTPLoading {
    static constexpr const char *name = "AuthLoginOTPLoading";
    bool busy = false;
    QString describe() const { return QStringLiteral("AuthLoginOTPLoading(%1)").arg(busy ? u"yes" : u"no"); }
};
// A password was sent; the service's request id names it in the verify and retry calls.
struct AuthSentOTP {
    static constexpr const char *name = "AuthSentOTP";
    QString requestId;
};
struct AuthSendOTPError {
    static constexpr const char *name = "AuthSendOTPError";
    QString message;
    QString describe() const { return QStringLiteral("AuthSendOTPError(%1)").arg(message); }
};
struct AuthReSentOTP {
    static constexpr const char *name = "AuthReSentOTP";
};
struct AuthOTPVerified {
    static constexpr const char *name = "AuthOTPVerified";
};
struct AuthVerifyOTPError {
    static constexpr const char *name = "AuthVerifyOTPError";
    QString message;
    QString describe() const { return QStringLiteral("AuthVerifyOTPError(%1)").arg(message); }
};
