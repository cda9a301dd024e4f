/*
 * Runs the sign-out in one go and reports its outcome as a state. The signed-out state is emitted
 * before the route changes, and a false answer returns to the initial state without navigating.
 */
#include "state/dashboard/LogoutCubit.h"

#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/router/AppRouter.h"
#include "util/Failure.h"
#include "util/Log.h"

void LogoutCubit::logout()
{
    try {
        // An exception here also skips the clearing of the stored pupils and ends in the failed
        // state.
        const bool signedOut = UserMgr::logout();
        Database::removeDataFromBox<User>();
        if (signedOut) {
            emitState(LoggedOutState{});
            sl().get<AppRouter>().replaceAll(Route::Splash);
        } else {
            emitState(LogoutInitialState{});
        }
    } catch (const std::exception &e) {
        const QString text = failureText(e);
        qCWarning(lcSession).noquote() << "Logout:" << text;
        emitState(LogoutFailedState{text});
    }
}

#include "moc_LogoutCubit.cpp"
