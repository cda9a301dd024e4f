/*
 * Decides when the dashboard asks for a choice dialog and what follows its end, speaking to the
 * screen only through signals. The route key given to attach() marks that a dashboard exists, with
 * 0 for none; without it, choice checks are ignored.
 */
#include "state/dashboard/DashboardChoices.h"

#include "state/dashboard/DashboardRefresh.h"
#include "state/onboard/OnboardCubit.h"
#include "state/router/AppRouter.h"
#include "texts/Bilingual.h"

DashboardChoices::DashboardChoices(QObject *parent) : QObject(parent)
{
    connect(&sl().get<OnboardCubit>(), &CubitBase::stateChanged, this, &DashboardChoices::onChoiceCheck);
}

void DashboardChoices::attach(int routeKey) { m_routeKey = routeKey; }

void DashboardChoices::detach(int routeKey)
{
    // Only the attached key is cleared: if 8 attached before 5 detaches, 8 stays.
    if (m_routeKey == routeKey)
        m_routeKey = 0;
}

bool DashboardChoices::dashboardShown() const { return m_routeKey != 0 && sl().get<AppRouter>().isShown(m_routeKey); }

void DashboardChoices::openFromChip(Onboarding::Kind kind) { Q_EMIT dialogRequested(kind, FromChip); }

void DashboardChoices::onChoiceCheck()
{
    const auto &cubit = sl().get<OnboardCubit>();
    if (m_routeKey == 0 || !cubit.is<OnboardValidationError>())
        return;
    // Language goes first: while it is invalid no class dialog is requested, even when the
    // dashboard is covered and nothing is asked. The class request needs an attached dashboard,
    // not a shown one.
    if (cubit.languageInvalid()) {
        if (dashboardShown())
            Q_EMIT dialogRequested(Onboarding::Language, FromCheck);
    } else if (cubit.classInvalid()) {
        Q_EMIT dialogRequested(Onboarding::Class, FromCheck);
    }
}

void DashboardChoices::dialogEnded(Onboarding::Kind kind, Origin origin, ChoiceDialog::Result result)
{
    afterDialog(kind, origin, result);
}

QCoro::Task<> DashboardChoices::afterDialog(Onboarding::Kind kind, Origin origin, ChoiceDialog::Result result)
{
    if (result != ChoiceDialog::Changed)
        co_return;
    if (origin == FromChip) {
        Q_EMIT successRequested(successText(kind));
        DashboardRefresh::fetchData(); // runs on its own
        co_return;
    }
    // The pupil may leave during this wait, so the screen is checked again afterwards.
    co_await DashboardRefresh::fetchData();
    if (dashboardShown())
        Q_EMIT successRequested(successText(kind));
}

QString DashboardChoices::successText(Onboarding::Kind kind)
{
    switch (kind) {
    case Onboarding::Board: return Bilingual::boardUpdated();
    case Onboarding::Class: return Bilingual::classUpdated();
    case Onboarding::Stream: return Bilingual::streamUpdated();
    case Onboarding::Language: return Bilingual::languageUpdated();
    }
    return {};
}

#include "moc_DashboardChoices.cpp"
