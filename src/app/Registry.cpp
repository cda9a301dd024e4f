/*
 * Fills a ServiceLocator with the program's shared objects, from preferences and connectivity to
 * the router, the screens' state holders and the content players. Two entries bring a factory of
 * their own; the others name just a type and leave its making to the locator. Other code fetches
 * the objects with sl().get<T>(), as CompositionRoot::connectLayers() does for the router and the
 * message bar, so the registry has to be filled before such a call.
 */
#include "app/Registry.h"

#include "services/api/ConnectivityMonitor.h"
#include "state/audio/AudioCubit.h"
#include "state/auth/AuthCubit.h"
#include "state/auth/UserDetailsOnlineCubit.h"
#include "state/dashboard/LearningShelvesCubit.h"
#include "state/dashboard/DashboardChoices.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/dashboard/DashboardRefresh.h"
#include "state/dashboard/LogoutCubit.h"
#include "state/dashboard/PupilChips.h"
#include "state/document/DocumentCubit.h"
#include "state/document/DocumentGlobals.h"
#include "state/ip/IPCubit.h"
#include "state/help/HowAppWorksCubit.h"
#include "state/profile/ProfileCubit.h"
#include "state/reports/ReportsCubit.h"
#include "state/onboard/OnboardCubit.h"
#include "state/onboard/OnboardNavigation.h"
#include "state/path/PathCubit.h"
#include "state/player/PlayerController.h"
#include "state/resume/VideoResume.h"
#include "state/practice/PracticeCubit.h"
#include "state/practice/PracticeGlobals.h"
#include "state/router/AppRouter.h"
#include "state/router/OnboardStep.h"
#include "state/router/StartupRouting.h"
#include "state/search/SearchCubit.h"
#include "state/search/SearchGlobals.h"
#include "state/shell/AppInfo.h"
#include "state/shell/Assets.h"
#include "state/shell/CategoryVocabulary.h"
#include "state/shell/FolderPicker.h"
#include "state/shell/MessageBar.h"
#include "state/shell/Texts.h"
#include "state/shell/Theme.h"
#include "state/shell/Utilities.h"
#include "state/splash/SplashCubit.h"
#include "state/stem/StemCubit.h"
#include "state/subject/SubjectCubit.h"
#include "state/webview/WebViewSession.h"
#include "util/ServiceLocator.h"

// The caller gives up its preferences object here: it waits inside the factory until the first
// request and then passes to the locator. The other entries take nothing from the caller.
void registerServices(ServiceLocator &locator, std::unique_ptr<Preferences> preferences)
{
    // A lambda that captured the unique_ptr itself could be moved but not copied, and a
    // std::function needs a target it can copy. The shared_ptr around it makes the factory
    // copyable, with all copies sharing the one object.
    auto shared = std::make_shared<std::unique_ptr<Preferences>>(std::move(preferences));
    // The move empties the shared holder, so the object can be delivered just once: a second run
    // of this factory would return a null pointer.
    locator.registerLazySingleton<Preferences>([shared] { return std::move(*shared); });
    locator.registerLazySingleton<ConnectivityMonitor>([] { return ConnectivityMonitor::createDefault(); });
    locator.registerLazySingleton<AppRouter>();
    // The state holders of the screens.
    locator.registerLazySingleton<SplashCubit>();
    locator.registerLazySingleton<PathCubit>();
    locator.registerLazySingleton<AuthCubit>();
    locator.registerLazySingleton<UserDetailsOnlineCubit>();
    locator.registerLazySingleton<OnboardCubit>();
    locator.registerLazySingleton<DashboardCubit>();
    locator.registerLazySingleton<LearningShelvesCubit>();
    locator.registerLazySingleton<LogoutCubit>();
    locator.registerLazySingleton<IPCubit>();
    locator.registerLazySingleton<HowAppWorksCubit>();
    locator.registerLazySingleton<ProfileCubit>();
    locator.registerLazySingleton<PlayerController>();
    // CompositionRoot::connectLayers() fetches this one and drops the result, so that it exists
    // before the first lesson plays.
    locator.registerLazySingleton<VideoResume>();
    locator.registerLazySingleton<SubjectCubit>();
    locator.registerLazySingleton<StemCubit>();
    locator.registerLazySingleton<PracticeCubit>();
    locator.registerLazySingleton<PracticeGlobals>();
    locator.registerLazySingleton<ReportsCubit>();
    // What else the screens read and call: routing decisions, the dashboard's parts, the window.
    locator.registerLazySingleton<OnboardStep>();
    locator.registerLazySingleton<StartupRouting>();
    locator.registerLazySingleton<OnboardNavigation>();
    locator.registerLazySingleton<DashboardRefresh>();
    locator.registerLazySingleton<DashboardChoices>();
    locator.registerLazySingleton<PupilChips>();
    locator.registerLazySingleton<Theme>();
    locator.registerLazySingleton<Texts>();
    locator.registerLazySingleton<MessageBar>();
    locator.registerLazySingleton<Assets>();
    locator.registerLazySingleton<AppInfo>();
    locator.registerLazySingleton<CategoryVocabulary>();
    locator.registerLazySingleton<FolderPicker>();
    locator.registerLazySingleton<Utilities>();
    // The content players with screens of their own.
    locator.registerLazySingleton<DocumentCubit>();
    locator.registerLazySingleton<DocumentGlobals>();
    // The hook that loads the playback backend is set through a static function, so
    // connectLayers() can install it without fetching this object.
    locator.registerLazySingleton<AudioCubit>();
    locator.registerLazySingleton<WebViewSession>();
    // Search.
    locator.registerLazySingleton<SearchGlobals>();
    locator.registerLazySingleton<SearchCubit>();
}
