/*
 * Boils the connectivity monitor's list of connection kinds down to one yes or no, which a stream
 * object sends on again whenever the monitor reports a change.
 */
#include "services/api/NetworkInfo.h"

#include "util/ServiceLocator.h"
#include "services/api/ConnectivityMonitor.h"

#include <QTimer>

bool NetworkInfo::connectedFor(const QStringList &kinds)
{
    // An empty list counts as offline, and {"none", "wifi"} as online, since one other kind is
    // enough.
    return std::any_of(kinds.begin(), kinds.end(), [](const QString &kind) { return kind != QLatin1String("none"); });
}

bool NetworkInfo::checkInternet() { return connectedFor(sl().get<ConnectivityMonitor>().connectionKinds()); }

ConnectivityStream *NetworkInfo::isConnected(QObject *parent) { return new ConnectivityStream(parent); }

ConnectivityStream::ConnectivityStream(QObject *parent) : QObject(parent)
{
    auto &monitor = sl().get<ConnectivityMonitor>();
    connect(&monitor, &ConnectivityMonitor::changed, this, [this](const QStringList &kinds) {
        m_connected = NetworkInfo::connectedFor(kinds);
        Q_EMIT value(m_connected);
    });
    m_connected = NetworkInfo::checkInternet();
    // Reads the state again when its turn comes, as it may have changed since construction. With
    // this as the context, a stream deleted before then emits nothing.
    QTimer::singleShot(0, this, [this] {
        m_connected = NetworkInfo::checkInternet();
        Q_EMIT value(m_connected);
    });
}

#include "moc_NetworkInfo.cpp"
