#include "app/CompositionRoot.h"

#include "app/MediaPlayback.h"
#include "services/api/RefreshTokenInterceptor.h"
#include "state/player/PlayerController.h"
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
    // The playback backend loads with the first player, not at start-up.
    PlayerController::setBeforeFirstPlayer([] { MediaPlayback::loadBackend(); });
}

void disconnectLayers()
{
    RefreshTokenInterceptor::setSignedOutHandler({});
    PlayerController::setBeforeFirstPlayer({});
}

} // namespace CompositionRoot
