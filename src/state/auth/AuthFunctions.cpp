#include "state/auth/AuthFunctions.h"

#include "util/ServiceLocator.h"
#include "services/manager/PathMgr.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "state/router/AppRouter.h"
#include "state/router/StartupRouting.h"

QCoro::Task<> AuthFunctions::validateAndReplace()
{
    try {
        const bool sameInstallation = co_await PathMgr::verifyOfflineTabwithAppID();
        if (sameInstallation)
            co_await OnboardFunctions::replaceRoute();
        else
            sl().get<AppRouter>().replace(Route::Error404,
                                          QVariantMap{{QStringLiteral("message"), Bilingual::invalidContentTab()}});
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << failureText(e);
    }
}
