#pragma once

#include <QObject>
#include <QPointer>

class QLocalServer;
class QLocalSocket;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// A local control channel for end-to-end runs and screenshots: when the environment names a
// socket (VELMORA_AUTOMATION_SOCKET), the program listens on it for one JSON command per line
// and answers one JSON line per command. It only exists when asked for; a normal start never
// opens it. VELMORA_MEDIA_PORT, when set, is the port of the media service the program starts.
//
// Commands ("cmd"): "ping"; "route" (current path, depth); "push" (opens the route whose path is
// "route" with the map "arguments"); "state" (a state holder's state name,
// by "cubit"); "find" (whether an item with "objectName" is visible); "click" (left click in the
// middle of the item); "text" (replace the text of an editable item); "key" (a key by Qt key
// name to the focused item); "property" (read "name" of the item); "screenshot" (save the
// window to "file"); "resize" ("width", "height"); "advanceClock" (moves the program's time on
// by "ms" when the run was started with VELMORA_MANUAL_CLOCK, which puts the program on a manual
// clock); "routes" (the route table: each route's "path" and "arguments"); "accessibility" (the
// shown controls and the nameless ones, AccessibilityAudit::controls); "tabthrough" (Tab pressed
// until the focus comes round, at most "maxSteps" times, AccessibilityAudit::tabThrough); "quit".
class AutomationServer : public QObject {
    Q_OBJECT
public:
    explicit AutomationServer(QQmlApplicationEngine &engine, QObject *parent = nullptr);
    // Starts listening when the environment asks for it; returns whether it listens.
    bool listenIfRequested();

private:
    void onConnection();
    void onReadable(QLocalSocket *socket);
    QByteArray handle(const QByteArray &line);
    QQuickWindow *window() const;
    QQuickItem *findItem(const QString &objectName) const;

    QQmlApplicationEngine &m_engine;
    QLocalServer *m_server = nullptr;
};
