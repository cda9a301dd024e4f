/*
 * Maps the kind of a stored choice, or of the screen being left, to a route, with separate tables
 * for the offline and online orders. Forward moves look at the id just chosen, while the offline
 * way back from the language screen looks at the stored pupil, so the choice must be stored before
 * these are called. Online moves also set OnboardStep, and they do so before the route changes. A
 * kind without a branch leaves the route as it is.
 */
#include "state/onboard/OnboardNavigation.h"

#include "util/ServiceLocator.h"
#include "config/ConfigReader.h"
#include "services/manager/UserMgr.h"
#include "state/router/AppRouter.h"
#include "state/router/OnboardStep.h"
#include "state/router/StartupRouting.h"
#include "util/text/TextUtils.h"

namespace {

AppRouter &router() { return sl().get<AppRouter>(); }

// Class "10" goes past the stream screen, class "11" goes to it.
bool hasStreams(const QString &classId) { return extractInteger(classId) >= 11; }

QVariantMap classNumArgument(const QString &classNum) { return {{QStringLiteral("classNum"), classNum}}; }

void openOnlineStep(int step, Route::Id route, const QVariantMap &arguments = {})
{
    sl().get<OnboardStep>().set(step);
    router().replace(route, arguments);
}

} // namespace

bool OnboardNavigation::online() { return ConfigReader::config().appType == AppType::online; }

void OnboardNavigation::nextOffline(Onboarding::Kind kind, const QString &id)
{
    if (kind == Onboarding::Board)
        router().replace(Route::Class);
    else if (kind == Onboarding::Class)
        hasStreams(id) ? router().replace(Route::Stream, classNumArgument(id))
                       : router().replace(Route::Language);
    else if (kind == Onboarding::Stream)
        router().replace(Route::Language);
    else if (kind == Onboarding::Language)
        OnboardFunctions::replaceRoute(); // every choice is made: the dashboard
}

// Steps count 0 board, 1 language, 2 class, 3 stream, 4 details. A class below 11 jumps from 2 to
// 4.
void OnboardNavigation::nextOnline(Onboarding::Kind kind, const QString &id)
{
    if (kind == Onboarding::Board)
        openOnlineStep(1, Route::Language);
    else if (kind == Onboarding::Language)
        openOnlineStep(2, Route::Class);
    else if (kind == Onboarding::Class)
        hasStreams(id) ? openOnlineStep(3, Route::Stream, classNumArgument(id))
                       : openOnlineStep(4, Route::UserDetailsOnline);
    else if (kind == Onboarding::Stream)
        openOnlineStep(4, Route::UserDetailsOnline);
}

void OnboardNavigation::backOffline(Onboarding::Kind kind)
{
    if (kind == Onboarding::Class) {
        router().replace(Route::Board);
    } else if (kind == Onboarding::Stream) {
        router().replace(Route::Class);
    } else if (kind == Onboarding::Language) {
        const User &user = UserMgr::user();
        // A stored stream means the stream screen was part of the way here. Its argument is then
        // the full class id, such as "11_science", where the forward move passed the id chosen on
        // the class screen.
        user.streamID.isEmpty() ? router().replace(Route::Class)
                                : router().replace(Route::Stream, classNumArgument(user.classID));
    }
}

void OnboardNavigation::backOnline(Onboarding::Kind kind)
{
    auto push = [](int step, Route::Id route) {
        sl().get<OnboardStep>().set(step);
        router().push(route);
    };
    if (kind == Onboarding::Language)
        push(0, Route::Board);
    else if (kind == Onboarding::Class)
        push(1, Route::Language);
    else if (kind == Onboarding::Stream)
        push(2, Route::Class);
}

void OnboardNavigation::backFromDetails()
{
    // Leads to the class screen even if a stream was chosen; choosing class 11 again there opens
    // the streams once more.
    sl().get<OnboardStep>().set(2);
    router().push(Route::Class);
}

#include "moc_OnboardNavigation.cpp"
