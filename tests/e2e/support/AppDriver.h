#pragma once

#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Starts the real program as its own process (offscreen or on a virtual display) with a private
// profile and an asset folder of the test's choosing, and drives it through its automation
// channel: clicks, typing, state queries and screenshots kept as test artifacts.
class AppDriver {
public:
    struct Options {
        // Replaces configuration/debug.json in the program's asset folder (kept when null).
        QByteArray config;
        // Replaces configuration/provisioning.json (kept when null; removed when empty).
        QByteArray provisioning;
        // Replaces configuration/installation.json (kept when null).
        QByteArray installation;
        QProcessEnvironment extraEnvironment;
    };

    AppDriver();
    ~AppDriver();

    // Starts the program and waits until its automation channel answers. After stop() it may
    // start again on the same profile.
    bool start(const Options &options);
    bool start() { return start(Options{}); }
    void stop();
    // Ends the program at once, as a crash or a killed process would.
    void kill();

    QJsonObject send(const QJsonObject &command, int timeoutMs = 10000);
    QString route();
    QString state(const QString &cubit);
    bool isShown(const QString &objectName);
    // Waits (polling the program) until an item with this name is shown.
    bool waitShown(const QString &objectName, int timeoutMs = 15000);
    // Waits until the route is shown and the screens have stopped changing places.
    bool waitRoute(const QString &path, int timeoutMs = 15000);
    // Waits for the route and for the screen change to end: the stack takes no input while it
    // moves from one screen to the next.
    bool arrive(const QString &path, int timeoutMs = 15000);
    // Waits until the property `name` of the object `objectName` has `value`.
    bool waitProperty(const QString &objectName, const QString &name, const QJsonValue &value, int timeoutMs = 15000);
    bool click(const QString &objectName);
    bool setText(const QString &objectName, const QString &text);
    QJsonValue property(const QString &objectName, const QString &name);
    // Saves the window as <artifacts>/<name>.png and returns the path ("" on failure).
    QString screenshot(const QString &name);
    bool resize(int width, int height);
    // A screenshot at the two window sizes the program is made for, <name>-1366x768 and
    // <name>-1920x1080, the larger one taken once the screen has settled at its new size; the
    // window is back at 1366×768 afterwards. False when a shot or a resize failed.
    bool shootBothSizes(const QString &name);

    // Whether the running program has loaded the shared library whose file name starts with
    // `library` (e.g. "libQt6Pdf.so"), as its memory map shows.
    bool hasLoaded(const QString &library) const;

    // Where this run keeps its profile (preferences, local data).
    QString profileDir() const { return m_profile.path(); }
    QString assetDir() const;
    static QString artifactsDir();
    QString log() const { return m_output; }

private:
    QTemporaryDir m_profile;
    QProcess m_process;
    QLocalSocket m_socket;
    QString m_socketName;
    QString m_output;
};
