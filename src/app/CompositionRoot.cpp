#include "app/CompositionRoot.h"

#include "app/MediaPlayback.h"
#include "app/WebviewMgr.h"
#include "services/api/RefreshTokenInterceptor.h"
#include "services/database/Quarantine.h"
#include "state/shell/MessageBar.h"
#include "state/player/PlayerController.h"
#include "state/resume/VideoResume.h"
#include "state/router/AppRouter.h"
#include "state/audio/AudioCubit.h"
#include "state/webview/WebViewSession.h"
#include "util/ServiceLocator.h"


namespace CompositionRoot {

void connectLayers()
{
    RefreshTokenInterceptor::setSignedOutHandler([] {
        auto &router = sl().get<AppRouter>();
        if (router.depth() > 0)
            router.replaceAll(AppRouter::kInitialRoute);
    });
    // A damaged store file set aside is said on screen: the pupil or teacher learns that saved
    // data starts afresh, and where the old file lies. Boxes set aside before this point (the
    // store opens early) are said now.
    for (const QuarantinedBox &box : Quarantine::boxes())
        sl().get<MessageBar>().show(box.message());
    Quarantine::setListener([](const QuarantinedBox &box) {
        // A box may be opened on a worker; the bar lives on the window's thread.
        auto &bar = sl().get<MessageBar>();
        QMetaObject::invokeMethod(&bar, [&bar, message = box.message()] { bar.show(message); });
    });
    // The video player and the audio book screen load the playback backend with their first
    // player, not at start-up; the web viewer shares the one web environment.
    PlayerController::setBeforeFirstPlayer([] { MediaPlayback::loadBackend(); });
    AudioCubit::setBeforePlayer([] { MediaPlayback::loadBackend(); });
    // Lessons resume where the pupil left them from the first one played.
    sl().get<VideoResume>();
    sl().get<WebViewSession>().setEnvironment([]() -> QObject * { return WebviewMgr::webViewEnvironment(); });
}

void disconnectLayers()
{
    RefreshTokenInterceptor::setSignedOutHandler({});
    Quarantine::setListener({});
    PlayerController::setBeforeFirstPlayer({});
    AudioCubit::setBeforePlayer({});
}

} // namespace CompositionRoot
