/*
 * Reloads the shelves, then starts the choice check as a separate task, so that the check can
 * neither delay the refresh nor fail it.
 */
#include "state/dashboard/DashboardRefresh.h"

#include "util/ServiceLocator.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/onboard/OnboardCubit.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"

namespace {

QCoro::Task<> choiceCheckLater()
{
    // Nobody awaits this task, so a failure not caught here would go unnoticed.
    try {
        co_await Clock::instance().delay(DashboardRefresh::kChoiceCheckDelayMs);
        co_await sl().get<OnboardCubit>().validateChange();
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Choice check:" << failureText(e);
    }
}

} // namespace

QCoro::Task<> DashboardRefresh::fetchData()
{
    co_await sl().get<DashboardCubit>().fetchData();
    choiceCheckLater(); // runs on its own; the refresh does not wait for it
}

#include "moc_DashboardRefresh.cpp"
