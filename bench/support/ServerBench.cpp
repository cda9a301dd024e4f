/*
 * Makes the surroundings of a server benchmark: reproducible input files, a child server process
 * and a GET that only counts the bytes it receives. A caller starts a server, points its client at
 * the returned port, fetches, and stops the process at the end. The caller owns both the process
 * and the client; nothing is remembered here between calls.
 */
#include "ServerBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QUrl>

namespace ServerBench {

void writeNoise(const QString &path, qint64 bytes, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The same seed and size give the same bytes. The block is refilled each round, so 2.5 MiB
    // takes three, the last writing half a block.
    QRandomGenerator generator(seed);
    QByteArray block(1 << 20, Qt::Uninitialized);
    while (bytes > 0) {
        generator.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        const qint64 piece = std::min<qint64>(bytes, block.size());
        file.write(block.constData(), piece);
        bytes -= piece;
    }
}

QString programDir()
{
    const QString fromEnv = qEnvironmentVariable("VELMORA_TOOLS_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin") : fromEnv;
}

int startServer(QProcess &process, const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QDir(programDir()).filePath(program), arguments);
    // The ten seconds apply to each wait for output, not to the whole start.
    while (process.waitForReadyRead(10'000)) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine());
            const int at = line.indexOf(QLatin1String(" on http://"));
            if (at >= 0)
                return QUrl(line.mid(at + 4).trimmed()).port();
        }
    }
    return 0;
}

void stopServer(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(3000);
}

int freePort()
{
    // Listening without naming a port lets the system pick one; the probe closes on return, which
    // releases it for the caller.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

qint64 fetch(httplib::Client &client, const std::string &target, const std::string &range)
{
    httplib::Headers headers;
    if (!range.empty())
        headers.emplace("Range", range);
    qint64 received = 0;
    int status = 0;
    // Any status but 200 or 206 cancels the request before its body is read.
    const auto result = client.Get(
        target, headers, [&status](const httplib::Response &response) { return (status = response.status) == 200 || status == 206; },
        [&received](const char *, size_t length) {
            received += qint64(length);
            return true;
        });
    return result && (status == 200 || status == 206) ? received : -1;
}

} // namespace ServerBench
