#include "services/manager/UserMgr.h"

#include "services/database/Database.h"
#include "util/Log.h"

namespace {
struct Session {
    User user;
    bool loggedIn = false;
    bool onboarded = false;
};
Session &session()
{
    static Session s;
    return s;
}
} // namespace

QCoro::Task<> UserMgr::init()
{
    co_return;
}

bool UserMgr::logout()
{
    Application changed = Database::appData();
    changed.loggedInUserID.clear();
    Database::updateAppData(changed);
    reset();
    return true;
}

void UserMgr::reset() { session() = Session{}; }

void UserMgr::replaceUser(const User &user) { session().user = user; }

void UserMgr::setTokens(const QString &token, const QString &refreshToken)
{
    session().user.authToken = token;
    session().user.refreshToken = refreshToken;
}

const User &UserMgr::user() { return session().user; }
bool UserMgr::isLoggedIn() { return session().loggedIn; }
bool UserMgr::isOnboarded() { return session().onboarded; }
