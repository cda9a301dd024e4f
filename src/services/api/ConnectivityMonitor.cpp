/*
 * Reports the kinds of network connection, either from the platform through QNetworkInformation or
 * from a list set by hand; an environment variable decides which one createDefault builds. Both
 * monitors send the full current list with changed, so a receiver need not ask again.
 */
#include "services/api/ConnectivityMonitor.h"

#include "util/Log.h"

#include <QNetworkInformation>

namespace {

// The monitor of the platform, on QNetworkInformation. Its "online" means that a default route
// exists, not that a server answers, which is the meaning the program wants.
class PlatformConnectivityMonitor final : public ConnectivityMonitor {
public:
    PlatformConnectivityMonitor()
    {
        // The default backend is NetworkManager's, which many machines do not run.
        if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
            && !QNetworkInformation::loadBackendByName(QStringLiteral("glib"))) {
            qCWarning(lcApi) << "No connectivity backend; the network is taken as available";
            // Returning here leaves the signals unconnected, so this monitor never emits changed.
            return;
        }
        auto *info = QNetworkInformation::instance();
        connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { Q_EMIT changed(connectionKinds()); });
        // Reachability and medium are separate properties, so both are watched; one network switch
        // may emit changed twice, even with the same list.
        connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { Q_EMIT changed(connectionKinds()); });
    }

    QStringList connectionKinds() const override
    {
        // The instance is null while no backend is loaded; "other" then stands for a connection of
        // unknown kind.
        auto *info = QNetworkInformation::instance();
        if (!info)
            return {QStringLiteral("other")};
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Disconnected:
            return {QStringLiteral("none")};
        // Only Disconnected gives "none". The remaining states go on to the medium, so Wi-Fi that
        // reaches just the local site still gives "wifi".
        case QNetworkInformation::Reachability::Unknown:
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Online:
            break;
        }
        switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::Ethernet: return {QStringLiteral("ethernet")};
        case QNetworkInformation::TransportMedium::WiFi: return {QStringLiteral("wifi")};
        case QNetworkInformation::TransportMedium::Cellular: return {QStringLiteral("mobile")};
        case QNetworkInformation::TransportMedium::Bluetooth: return {QStringLiteral("bluetooth")};
        case QNetworkInformation::TransportMedium::Unknown: break;
        }
        return {QStringLiteral("other")};
    }
};

} // namespace

std::unique_ptr<ConnectivityMonitor> ConnectivityMonitor::createDefault()
{
    const QString forced = qEnvironmentVariable("VELMORA_CONNECTIVITY");
    if (forced == QLatin1String("online"))
        return std::make_unique<ManualConnectivityMonitor>(QStringList{QStringLiteral("ethernet")});
    if (forced == QLatin1String("offline"))
        return std::make_unique<ManualConnectivityMonitor>(QStringList{QStringLiteral("none")});
    // Reached when the variable is unset or holds anything else; the comparison is exact, so
    // "Offline" also ends up here.
    return std::make_unique<PlatformConnectivityMonitor>();
}

ManualConnectivityMonitor::ManualConnectivityMonitor(QStringList kinds, QObject *parent)
    : ConnectivityMonitor(parent), m_kinds(std::move(kinds))
{
}

void ManualConnectivityMonitor::setKinds(const QStringList &kinds)
{
    m_kinds = kinds;
    // Emitted even when the kinds are unchanged. m_kinds is set first, so a directly connected
    // slot that calls connectionKinds() sees the new list.
    Q_EMIT changed(m_kinds);
}

#include "moc_ConnectivityMonitor.cpp"
