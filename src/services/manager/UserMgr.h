#pragma once

#include "models/User.h"

#include <QCoro/QCoroTask>

// The signed-in pupil.
class UserMgr {
public:
    // Start-up: restores the signed-in pupil; failures are logged, never passed on.
    static QCoro::Task<> init();

    // The signed-in pupil; a fresh User (empty id) when nobody is signed in.
    static const User &user();
    static bool isLoggedIn();
    static bool isOnboarded();
};
