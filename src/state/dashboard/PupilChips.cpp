/*
 * Composes the header and drawer texts from the signed-in user, the configuration and the current
 * language. The getters keep no copy, so each read computes the text afresh and the one `changed`
 * signal is enough to renew them all.
 */
#include "state/dashboard/PupilChips.h"

#include "config/ConfigReader.h"
#include "services/manager/UserMgr.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/onboard/OnboardCubit.h"
#include "texts/Bilingual.h"
#include "util/text/TextUtils.h"

PupilChips::PupilChips(QObject *parent) : QObject(parent)
{
    auto &cubit = sl().get<DashboardCubit>();
    connect(&cubit, &CubitBase::stateChanged, this, [this, &cubit] {
        // Any other dashboard state counts as a refresh, so `changed` can come several times in a
        // row; the getters only read, which makes repeats harmless.
        if (!cubit.is<PartnerImageLoadedState>())
            Q_EMIT changed();
    });
    connect(&Bilingual::notifier(), &BilingualNotifier::changed, this, &PupilChips::changed);
}

QString PupilChips::classChip() const
{
    return Bilingual::cls() + QLatin1Char(' ') + OnboardCubit::classPart(UserMgr::user().classID);
}

QString PupilChips::streamChip() const
{
    const User &user = UserMgr::user();
    if (user.streamID.isEmpty())
        return {};
    // Offline, a stored stream name is passed over and the label lookup decides.
    if (ConfigReader::config().appType == AppType::online && !user.streamName.isEmpty())
        return user.streamName;
    // A stream the program has no label for is still the pupil's: it is named from its id.
    const QString label = OnboardCubit::getStreamLabelFromID(user.streamID);
    return label.isEmpty() ? capitalize(user.streamID) : label;
}

QString PupilChips::languageChip() const { return capitalize(Bilingual::lang()); }

QString PupilChips::boardChip() const
{
    return ConfigReader::config().showBoardChip ? UserMgr::user().boardID.toUpper() : QString();
}

bool PupilChips::showSearch() const { return ConfigReader::config().showSearch; }

QString PupilChips::studentName() const { return UserMgr::user().studentName; }

QString PupilChips::profileLine() const
{
    // Takes the board id directly, not through boardChip(), so the board stays in this line even
    // when showBoardChip is off.
    return classChip() + QStringLiteral(" | ") + UserMgr::user().boardID.toUpper() + QLatin1Char(' ') + Bilingual::board();
}

#include "moc_PupilChips.cpp"
