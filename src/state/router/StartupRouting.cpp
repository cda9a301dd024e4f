/*
 * Chooses the screen that follows the splash, and the onboarding screen a pupil needs next.
 * Control enters through decide or nextOnboardingStep, which branch on the configured app type
 * into an online or an offline coroutine. The splash coroutines hand a signed-in pupil who is not
 * yet onboarded to the onboarding ones, which open the screen of the first detail still empty.
 * That place is worked out afresh from the current user on each call, so an answer must be stored
 * before the next step is asked for. The number put in OnboardStep is not read back here.
 */
#include "state/router/StartupRouting.h"

#include "config/ConfigReader.h"
#include "services/database/Database.h"
#include "services/manager/IpManager.h"
#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "state/router/AppRouter.h"
#include "state/router/OnboardStep.h"
#include "util/text/TextUtils.h"

namespace {

AppRouter &router() { return sl().get<AppRouter>(); }

// A class id asks for a stream when its first run of digits is a number of 11 or more.
bool needsStream(const User &user)
{
    // A stream already chosen is not asked for again: class 12 without one gives true, class 12
    // with one or class 9 gives false.
    return extractInteger(user.classID) >= 11 && user.streamID.isEmpty();
}

void openStep(int step, Route::Id route, const QVariantMap &arguments = {})
{
    // Set before the route changes, so a screen built by the replace already finds its own step.
    sl().get<OnboardStep>().set(step);
    router().replace(route, arguments);
}

} // namespace

QCoro::Task<> SplashFunctions::replaceRoute()
{
    try {
        if (!UserMgr::isLoggedIn())
            router().replace(Route::Auth);
        else if (UserMgr::isOnboarded())
            router().replace(Route::Dashboard);
        else
            co_await OnboardFunctions::replaceRouteOnline();
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << failureText(e);
    }
}

QCoro::Task<> SplashFunctions::replaceOfflineRoute(int splashKey)
{
    try {
        co_await Clock::instance().delay(kOfflineWaitMs);
        // Asked again after each wait below, because the pupil may have left the splash meanwhile.
        // The key is compared rather than the route, so a later splash screen does not pass for
        // this one.
        auto shown = [splashKey] { return router().isShown(splashKey); };

        if (!PathMgr::offlineTabPath().isEmpty() && !Database::appData().appID.isEmpty()) {
            const bool belongs = co_await PathMgr::verifyOfflineTabwithAppID();
            if (!belongs && shown()) {
                router().replace(Route::Error404,
                                 QVariantMap{{QStringLiteral("message"), Bilingual::invalidContentTab()}});
                co_return;
            }
        }
        if (shown()) {
            // A missing content path or host address ends the decision here, before sign-in is
            // looked at.
            const AppType mode = ConfigReader::config().appType;
            if (mode == AppType::standalone && PathMgr::offlineTabPath().isEmpty()) {
                router().replace(Route::PathNotFound);
                co_return;
            }
            if (mode == AppType::serverclient && IpManager::hostAddress().isEmpty()) {
                router().replace(Route::IP);
                co_return;
            }
        }
        if (shown()) {
            if (!UserMgr::isLoggedIn())
                router().replace(Route::UserDetail);
            else if (UserMgr::isOnboarded())
                router().replace(Route::Dashboard);
            else
                co_await OnboardFunctions::replaceRoute();
        }
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << failureText(e);
    }
}

QCoro::Task<> OnboardFunctions::replaceRoute()
{
    try {
        // The user is read after this wait, so the choice rests on the details as they are then.
        // Coming from the splash, the waits add up to at least 2000 + 400 ms.
        co_await Clock::instance().delay(kOfflineWaitMs);
        const User &user = UserMgr::user();
        if (user.boardID.isEmpty())
            openStep(0, Route::Board);
        else if (user.classID.isEmpty())
            openStep(1, Route::Class);
        else if (needsStream(user))
            openStep(2, Route::Stream, QVariantMap{{QStringLiteral("classNum"), user.classID}});
        else if (user.language.isEmpty())
            openStep(3, Route::Language);
        else
            router().replaceAll(Route::Dashboard);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << failureText(e);
    }
}

// The first empty detail wins. With board and language set, class 12 without a stream opens step
// 3, while class 9 passes over the stream and goes on to the name check. The dashboard replaces
// the whole stack, so no onboarding screen is left below to go back to.
QCoro::Task<> OnboardFunctions::replaceRouteOnline()
{
    try {
        const User &user = UserMgr::user();
        if (user.boardID.isEmpty())
            openStep(0, Route::Board);
        else if (user.language.isEmpty())
            openStep(1, Route::Language);
        else if (user.classID.isEmpty())
            openStep(2, Route::Class);
        else if (needsStream(user))
            openStep(3, Route::Stream, QVariantMap{{QStringLiteral("classNum"), user.classID}});
        else if (!user.fullName.isEmpty())
            router().replaceAll(Route::Dashboard);
        else
            openStep(4, Route::UserDetailsOnline);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << failureText(e);
    }
    // Nothing is awaited above; this statement is what makes the function a coroutine and gives it
    // a task to return.
    co_return;
}

void StartupRouting::decide(int splashKey)
{
    // The returned task is dropped and the coroutine runs on by itself. Nobody awaits it to
    // receive an exception, so the coroutines catch and log their own.
    if (ConfigReader::config().appType == AppType::online)
        SplashFunctions::replaceRoute();
    else
        SplashFunctions::replaceOfflineRoute(splashKey);
}

void StartupRouting::nextOnboardingStep()
{
    if (ConfigReader::config().appType == AppType::online)
        OnboardFunctions::replaceRouteOnline();
    else
        OnboardFunctions::replaceRoute();
}

#include "moc_StartupRouting.cpp"
