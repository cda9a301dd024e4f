#pragma once

#include <QObject>
#include <QStringList>

class ConnectivityStream;

// Connectivity as the program means it: whether a network interface is up (any connection kind
// other than "none"), not whether a server answers. Read from the connectivity monitor of the
// service locator, so tests switch it with a ManualConnectivityMonitor.
class NetworkInfo {
public:
    static bool checkInternet();
    static bool connectedFor(const QStringList &kinds);
    // A new connectivity stream owned by parent (see ConnectivityStream).
    static ConnectivityStream *isConnected(QObject *parent);
};

// The connectivity stream: `value` carries the current connectivity once, on the next turn of
// the event loop (so whoever creates the stream can connect first), and then one value per
// change the monitor reports. It ends when the object is destroyed. QML screens use it as an
// element: ConnectivityStream { onValue: (connected) => … } (registered with the screens' types).
class ConnectivityStream : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool connected READ connected NOTIFY value)
public:
    explicit ConnectivityStream(QObject *parent = nullptr);
    bool connected() const { return m_connected; }

Q_SIGNALS:
    void value(bool connected);

private:
    bool m_connected = false;
};
