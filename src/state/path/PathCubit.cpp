/*
 * Runs the two steps of setting the content folder, each ending in one emitted state. Picking only
 * reports the folder; it is stored when setDirectoryPath is called with it.
 */
#include "state/path/PathCubit.h"

#include "services/manager/PathMgr.h"
#include "state/shell/FolderPicker.h"
#include "util/Failure.h"
#include "util/Log.h"

QCoro::Task<> PathCubit::chooseDirectory()
{
    try {
        // The platform's folder picker; "" when the pupil cancels.
        const QString chosen = co_await sl().get<FolderPicker>().pick();
        emitState(PathSelectedState{chosen});
    } catch (const std::exception &e) {
        emitState(PathErrorState{failureText(e)});
    }
}

// The path is taken by value because the coroutine may outlive the caller's string.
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

#include "moc_PathCubit.cpp"
