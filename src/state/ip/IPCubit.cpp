/*
 * Runs one host check at a time and turns its outcome, a normal return or an exception, into the
 * loaded or error state.
 */
#include "state/ip/IPCubit.h"

#include "services/manager/IpManager.h"
#include "util/Failure.h"
#include "util/Log.h"

QCoro::Task<> IPCubit::setIpAddress(QString ip)
{
    if (is<IPLoadingState>()) {
        qCInfo(lcState) << "A host check is already under way; this one is ignored";
        co_return;
    }
    // Set before the first suspension, so a second submit already meets the loading state.
    emitState(IPLoadingState{});
    try {
        co_await IpManager::setIPAddress(ip);
        emitState(IPLoadedState{});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << failureText(e);
        emitState(IPErrorState{failureText(e)});
    }
}

#include "moc_IPCubit.cpp"
