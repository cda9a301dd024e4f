#include "state/dashboard/DashboardCubit.h"

#include "config/ConfigReader.h"
#include "services/manager/ContentMgr.h"
#include "state/dashboard/OfflineDashboard.h"
#include "state/dashboard/OnlineDashboard.h"
#include "state/dashboard/PartnerLogos.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "services/manager/UserMgr.h"
#include "texts/Bilingual.h"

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
        emitState(std::move(loaded));
        Q_EMIT lastLoadedChanged();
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
    co_return OfflineDashboard::assemble(ContentMgr::classMap, ContentMgr::allSubjects);
}

QCoro::Task<DashboardLoadedState> DashboardCubit::fetchOnline()
{
    co_await Bilingual::init(UserMgr::userLang());
    const auto body = co_await OnlineDashboard::request();
    co_return OnlineDashboard::read(body);
}

void DashboardCubit::loadPartnerImages()
{
    try {
        if (auto paths = PartnerLogos::list())
            emitState(PartnerImageLoadedState{*paths});
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Partner logos:" << failureText(e);
    }
}
