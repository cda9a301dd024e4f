/*
 * Starts the remote service, then the server service, then a connectivity listener that triggers
 * report synchronisation. The start-up steps share one try block, so an exception from an earlier
 * one skips the rest and is logged instead of reaching the caller.
 */
#include "services/api/ApiService.h"

#include "services/api/NetworkInfo.h"
#include "services/api/RemoteApiService.h"
#include "services/api/ServerApiService.h"
#include "util/Failure.h"
#include "util/Log.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// A QPointer turns null when its object is destroyed, so deleting through it again does nothing.
QPointer<ConnectivityStream> &connectivityListener()
{
    static QPointer<ConnectivityStream> listener;
    return listener;
}
} // namespace

QCoro::Task<> ApiService::loadService()
{
    try {
        // The local content files need nothing at start-up (their reader has no state to load).
        co_await RemoteApiService::loadService();
        co_await ServerApiService::loadService();
        [[maybe_unused]] auto listening = syncService(); // not waited for
    } catch (const std::exception &e) {
        qCWarning(lcApi).noquote() << failureText(e);
    }
}

QCoro::Task<> ApiService::syncService()
{
    try {
        auto &listener = connectivityListener();
        // The old listener goes first: with two alive, one "connected" value could start two
        // passes.
        delete listener;
        listener = NetworkInfo::isConnected(QCoreApplication::instance());
        QObject::connect(listener, &ConnectivityStream::value, [](bool connected) {
            if (connected)
                [[maybe_unused]] auto pass = RemoteApiService::syncReports(); // runs on by itself
        });
    } catch (const std::exception &e) {
        qCWarning(lcApi).noquote() << failureText(e);
    }
    co_return;
}

void ApiService::resetForTesting() { delete connectivityListener(); }
