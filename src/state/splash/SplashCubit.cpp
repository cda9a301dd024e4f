/*
 * Waits once the splash screen is shown, loads the content outside online mode, then emits
 * AppInitialized.
 */
#include "state/splash/SplashCubit.h"

#include "config/ConfigReader.h"
#include "services/manager/ContentMgr.h"
#include "util/Clock.h"

QCoro::Task<> SplashCubit::initialize()
{
    if (ConfigReader::config().appType != AppType::online)
        co_await ContentMgr::initContent();
    emitState(AppInitialized{});
}

void SplashCubit::screenShown()
{
    // Passed as a parameter, self lives in the coroutine frame; a capture would die with the
    // temporary lambda.
    [](SplashCubit *self) -> QCoro::Task<> {
        co_await Clock::instance().delay(kFirstWaitMs);
        co_await self->initialize();
    }(this);
}

#include "moc_SplashCubit.cpp"
