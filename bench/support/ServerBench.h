#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <httplib.h>

// What the server benchmarks share: big files made at run time, a server program started as a
// child on a free loopback port, and a client that reads an answer without keeping it.
namespace ServerBench {

// Writes `bytes` pseudo-random bytes (fast to make, not compressible) to path.
void writeNoise(const QString &path, qint64 bytes, quint32 seed);

// A program of the build's program folder, started with arguments; waits for its start line
// ("… on http://<address>:<port>…") and returns the port, or 0.
int startServer(QProcess &process, const QString &program, const QStringList &arguments, const QString &workingDirectory = {});
void stopServer(QProcess &process);

// A free TCP port on 127.0.0.1 (for nginx, which takes its port from its configuration).
int freePort();

// GET through client; the number of body bytes received, or -1 when the answer is not 200/206.
qint64 fetch(httplib::Client &client, const std::string &target, const std::string &range = {});

// The build's program folder: VELMORA_TOOLS_DIR when set (the test suite sets it), else build/bin
// beside build/bench, so a benchmark started by hand or by scripts/bench finds it too.
QString programDir();

} // namespace ServerBench
