#include "state/dashboard/DashboardCubit.h"

#include "config/ConfigReader.h"
#include "services/manager/ContentMgr.h"
#include "state/dashboard/DashboardPictures.h"
#include "state/dashboard/OfflineDashboard.h"
#include "state/dashboard/OnlineDashboard.h"
#include "state/dashboard/PartnerLogos.h"
#include "state/router/AppRouter.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "services/manager/UserMgr.h"
#include "texts/Bilingual.h"

DashboardCubit::DashboardCubit(QObject *parent)
    : CubitBase(parent), StateStore(DashboardInitialState{}), m_subjects(this), m_strips(this)
{
}

QCoro::Task<> DashboardCubit::fetchData()
{
    try {
        // (Two awaits in one conditional expression miscompile with g++ 12.)
        DashboardLoadedState loaded;
        if (ConfigReader::config().appType == AppType::online)
            loaded = co_await fetchOnline();
        else
            loaded = co_await fetchOffline();
        m_lastLoaded = loaded;
        m_subjects.setSubjects(loaded.subjects);
        m_strips.setStrips(loaded.extraStrips);
        emitState(std::move(loaded));
    } catch (const std::exception &e) {
        // The pupil is not told: the shelves keep what they showed.
        qCInfo(lcContent).noquote() << "Dashboard fetch failed:" << failureText(e);
        emitState(DashboardFailedState{});
    }
}

QCoro::Task<DashboardLoadedState> DashboardCubit::fetchOffline()
{
    // Every fetch reads the catalogue files again, so a drive swapped meanwhile is seen.
    co_await ContentMgr::initContent();
    DashboardLoadedState loaded = OfflineDashboard::assemble(ContentMgr::classMap, ContentMgr::allSubjects);
    // A classroom PC holds only the host's files it asked for: the pictures the shelves name
    // are copied before the tiles open them (their paths are the same before and after).
    co_await DashboardPictures::bringUpToDate(loaded);
    co_return loaded;
}

QCoro::Task<DashboardLoadedState> DashboardCubit::fetchOnline()
{
    co_await Bilingual::init(UserMgr::userLang());
    const auto body = co_await OnlineDashboard::request();
    co_return OnlineDashboard::read(body);
}

void DashboardCubit::loadPartnerImages() { showPartnerLogos(); }

QCoro::Task<> DashboardCubit::showPartnerLogos()
{
    // On a drive this runs at once; a classroom PC first copies the host's logos.
    co_await PartnerLogos::bringUpToDate();
    try {
        if (auto paths = PartnerLogos::list()) {
            m_partnerLogos.clear();
            for (const auto &path : *paths)
                m_partnerLogos.append(QUrl::fromLocalFile(path));
            Q_EMIT partnerLogosChanged();
            emitState(PartnerImageLoadedState{*paths});
        }
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Partner logos:" << failureText(e);
    }
}

void DashboardCubit::openSubject(int row)
{
    const auto &subjects = m_subjects.subjects();
    if (row >= 0 && row < subjects.size())
        sl().get<AppRouter>().push(Route::Subject, {{QStringLiteral("subject"), subjectToVariant(subjects[row])}});
}

void DashboardCubit::openExtra(int strip, int tile)
{
    const auto &strips = m_strips.strips();
    if (strip < 0 || strip >= strips.size() || tile < 0 || tile >= strips[strip].items.size())
        return;
    sl().get<AppRouter>().push(Route::Stem, {{QStringLiteral("extraContent"), strips[strip].items[tile].toVariant()}});
}

#include "moc_DashboardCubit.cpp"
