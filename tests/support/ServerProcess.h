#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// velmora-media or velmora-host as the program it is, started from the build's program folder
// on a free port, and small raw HTTP exchanges with it (raw, so paths reach the server exactly as
// written: a client library would tidy "..", "%2e%2e" and "//" away).
class ServerProcess {
public:
    ~ServerProcess();
    // Starts the program with the arguments and waits for its start line; false when it did not
    // start (its output then says why).
    bool start(const QString &program, const QStringList &arguments, const QString &workingDirectory = {});
    QString baseUrl() const { return QStringLiteral("http://%1:%2").arg(m_address).arg(m_port); }
    QString address() const { return m_address; }
    int port() const { return m_port; }
    // Output lines after the start line (the request log of velmora-host).
    QStringList lines();
    QString output() const { return m_output; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QString m_address;
    int m_port = 0;
    QString m_output;
};

struct RawAnswer {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray &name) const;
};

// One request on a fresh connection, the answer read whole (Content-Length); status 0 when the
// connection closed first. A POST carries `body` with its length; `from` is the local address
// the request leaves from (127.0.0.x stands for another machine of the network).
RawAnswer rawRequest(const QString &address, int port, const QByteArray &method, const QByteArray &target,
                     const QList<QPair<QByteArray, QByteArray>> &headers = {}, const QByteArray &body = {},
                     const QString &from = {});

// Loads `library` into the programs started with `environment` before their own libraries.
void preload(QProcessEnvironment &environment, const QString &library);
// The environment with every accept() of a server failing (tests/support/AcceptFails.cpp), as
// under memory pressure: its listener then dies on its own at the first connection.
QProcessEnvironment failingListenerEnvironment();

// The build's program folder (velmora-media, velmora-host, the demo drive beside them).
QString programDir();
