/*
 * Reads the pupil and the configuration afresh in each getter and stores no text of its own; the
 * revision count is its sole state. The constructor ties it to the dashboard's state changes,
 * which tell QML when to call the getters again. Signing out goes through here as well, with
 * failures handed back to QML as text.
 */
#include "state/dashboard/DashboardView.h"

#include "util/ServiceLocator.h"
#include "config/ConfigReader.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/onboard/OnboardCubit.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "state/router/AppRouter.h"
#include "util/text/TextUtils.h"

DashboardView::DashboardView(QObject *parent) : QObject(parent)
{
    auto &cubit = sl().get<DashboardCubit>();
    connect(&cubit, &CubitBase::stateChanged, this, [this, &cubit] {
        // The logos alter none of these texts, so bindings are spared a needless second reading.
        if (cubit.is<PartnerImageLoadedState>())
            return;
        // Counted up before the signal, so a binding that reads the revision on `changed` gets the
        // new number.
        ++m_revision;
        Q_EMIT changed();
    });
}

QString DashboardView::classPart() const { return OnboardCubit::classPart(UserMgr::user().classID); }

QString DashboardView::classNumber() const { return OnboardCubit::pupilClassNumber(); }

QString DashboardView::streamID() const { return UserMgr::user().streamID; }

QString DashboardView::language() const { return UserMgr::user().language; }

QString DashboardView::boardID() const { return UserMgr::user().boardID; }

QString DashboardView::classChip() const { return Bilingual::cls() + QLatin1Char(' ') + classPart(); }

QString DashboardView::streamChip() const
{
    const User &user = UserMgr::user();
    if (user.streamID.isEmpty())
        return {};
    // Online the name stored with the pupil is shown; otherwise it is looked up from the stream
    // id.
    if (ConfigReader::config().appType == AppType::online)
        return user.streamName;
    return OnboardCubit::getStreamLabelFromID(user.streamID);
}

QString DashboardView::languageChip() const { return capitalize(Bilingual::lang()); }

QString DashboardView::boardChip() const
{
    return ConfigReader::config().showBoardChip ? UserMgr::user().boardID.toUpper() : QString();
}

bool DashboardView::showSearch() const { return ConfigReader::config().showSearch; }

QString DashboardView::studentName() const { return UserMgr::user().studentName; }

QString DashboardView::profileLine() const
{
    // The board appears here even when the configuration hides the board chip.
    return classChip() + QStringLiteral(" | ") + UserMgr::user().boardID.toUpper() + QLatin1Char(' ') + Bilingual::board();
}

void DashboardView::logout(const QJSValue &onFailure)
{
    try {
        // A throw here skips both the clearing and the route change, whereas a plain false still
        // clears the stored pupils and leaves the route stack alone.
        const bool signedOut = UserMgr::logout();
        Database::removeDataFromBox<User>();
        if (signedOut)
            sl().get<AppRouter>().replaceAll(AppRouter::kInitialRoute);
    } catch (const std::exception &e) {
        const QString text = failureText(e);
        qCWarning(lcSession).noquote() << "Logout:" << text;
        if (onFailure.isCallable())
            QJSValue(onFailure).call({text});
    }
}
