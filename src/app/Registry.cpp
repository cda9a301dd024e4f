#include "app/Registry.h"

#include "util/ServiceLocator.h"
#include "services/api/ConnectivityMonitor.h"
#include "state/audio/AudioCubit.h"
#include "state/auth/AuthCubit.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/document/DocumentCubit.h"
#include "state/howappworks/HowAppWorksCubit.h"
#include "state/ip/IPCubit.h"
#include "state/onboard/OnboardCubit.h"
#include "state/path/PathCubit.h"
#include "state/practice/PracticeCubit.h"
#include "state/reports/ReportsCubit.h"
#include "state/search/SearchCubit.h"
#include "state/splash/SplashCubit.h"
#include "state/stem/StemCubit.h"
#include "state/subject/SubjectCubit.h"
#include "state/router/AppRouter.h"

void registerServices(ServiceLocator &locator, std::unique_ptr<Preferences> preferences)
{
    auto shared = std::make_shared<std::unique_ptr<Preferences>>(std::move(preferences));
    locator.registerLazySingleton<Preferences>([shared] { return std::move(*shared); });
    locator.registerLazySingleton<ConnectivityMonitor>([] { return ConnectivityMonitor::createDefault(); });
    locator.registerLazySingleton<AppRouter>();
    locator.registerLazySingleton<SplashCubit>();
    locator.registerLazySingleton<PathCubit>();
    locator.registerLazySingleton<AuthCubit>();
    locator.registerLazySingleton<OnboardCubit>();
    locator.registerLazySingleton<DashboardCubit>();
    locator.registerLazySingleton<SubjectCubit>();
    locator.registerLazySingleton<StemCubit>();
    locator.registerLazySingleton<HowAppWorksCubit>();
    locator.registerLazySingleton<PracticeCubit>();
    locator.registerLazySingleton<DocumentCubit>();
    locator.registerLazySingleton<AudioCubit>();
    locator.registerLazySingleton<ReportsCubit>();
    locator.registerLazySingleton<IPCubit>();
    locator.registerLazySingleton<SearchCubit>();
}
