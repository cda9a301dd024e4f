#include "services/manager/UserMgr.h"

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

const User &UserMgr::user() { return session().user; }
bool UserMgr::isLoggedIn() { return session().loggedIn; }
bool UserMgr::isOnboarded() { return session().onboarded; }
