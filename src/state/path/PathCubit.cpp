#include "state/path/PathCubit.h"

#include "services/manager/PathMgr.h"
#include "util/Failure.h"
#include "util/Log.h"

QCoro::Task<> PathCubit::chooseDirectory()
{
    try {
        const QString chosen = co_await PathMgr::chooseDirectory();
        emitState(PathSelectedState{chosen});
    } catch (const std::exception &e) {
        emitState(PathErrorState{failureText(e)});
    }
}

QCoro::Task<> PathCubit::setDirectoryPath(QString path)
{
    try {
        co_await PathMgr::setOfflineContentPath(path);
        emitState(PathLoadedState{});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << failureText(e);
        emitState(PathErrorState{failureText(e)});
    }
}
