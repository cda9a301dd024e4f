#include "app/CompositionRoot.h"

#include "services/api/RefreshTokenInterceptor.h"
#include "state/router/AppRouter.h"
#include "util/ServiceLocator.h"

namespace CompositionRoot {

void connectLayers()
{
    RefreshTokenInterceptor::setSignedOutHandler([] {
        auto &router = sl().get<AppRouter>();
        if (router.depth() > 0)
            router.replaceAll(AppRouter::kInitialRoute);
    });
}

void disconnectLayers() { RefreshTokenInterceptor::setSignedOutHandler({}); }

} // namespace CompositionRoot
