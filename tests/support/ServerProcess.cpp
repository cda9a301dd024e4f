/*
 * Runs a server program as a child process and talks to it over plain sockets, blocking the test
 * instead of using an event loop. start() reads the child's output until a line names the
 * listening URL, and the address and port taken from it are what a test hands to rawRequest().
 * Later output stays in the process buffer until lines() fetches it. The two functions at the end
 * prepare environments that load an extra library into such a child.
 */
#include "support/ServerProcess.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

ServerProcess::~ServerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        // The child first gets 5 seconds to end by itself and is killed only after that. The last
        // wait collects a killed child and returns at once for one that has already ended.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool ServerProcess::start(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    // Error output is merged in, so output() also holds what a failing program wrote there.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDirectory.isEmpty())
        m_process.setWorkingDirectory(workingDirectory);
    m_process.start(QDir(programDir()).filePath(program), arguments);
    // The 10 seconds apply to each wait for more output, not to the whole start. The wait also
    // fails when the program ends or cannot be started.
    while (m_process.waitForReadyRead(10'000)) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine());
            m_output += line;
            // "… on http://<address>:<port>/…"
            const int at = line.indexOf(QLatin1String(" on http://"));
            if (at < 0)
                continue;
            // Skips the four characters of " on ", so the URL starts at "http". Without an
            // explicit port QUrl gives -1, and the start counts as failed.
            const QUrl url(line.mid(at + 4).trimmed());
            m_address = url.host();
            m_port = url.port();
            return m_port > 0;
        }
    }
    // Picks up an unfinished last line too, which canReadLine() would not report.
    m_output += QString::fromUtf8(m_process.readAll());
    return false;
}

QStringList ServerProcess::lines()
{
    // Gives output still under way up to 200 ms to arrive; a line without its end stays buffered
    // for the next call.
    m_process.waitForReadyRead(200);
    QStringList lines;
    while (m_process.canReadLine())
        lines << QString::fromUtf8(m_process.readLine()).trimmed();
    return lines;
}

QByteArray RawAnswer::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

RawAnswer rawRequest(const QString &address, int port, const QByteArray &method, const QByteArray &target,
                     const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body, const QString &from)
{
    QTcpSocket socket;
    if (!from.isEmpty())
        socket.bind(QHostAddress(from));
    socket.connectToHost(address, quint16(port));
    RawAnswer answer;
    if (!socket.waitForConnected(5000))
        return answer;
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: " + address.toUtf8() + "\r\n";
    for (const auto &[name, value] : headers)
        request += name + ": " + value + "\r\n";
    // A caller may pass a Content-Length of its own, even one that does not fit the body, and it
    // is then sent unchanged.
    const bool lengthGiven = std::any_of(headers.begin(), headers.end(), [](const auto &header) {
        return header.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
    });
    if (method == "POST" && !lengthGiven)
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    socket.write(request + "\r\n" + body);
    QByteArray received;
    qsizetype headerEnd = -1;
    qint64 length = 0;
    // The second condition reads what is still buffered after the server has closed the connection
    // and the wait fails.
    while (socket.waitForReadyRead(5000) || socket.bytesAvailable()) {
        received += socket.readAll();
        if (headerEnd < 0 && (headerEnd = received.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = received.left(headerEnd).split('\n');
            answer.status = lines.value(0).split(' ').value(1).toInt();
            for (const QByteArray &line : lines.mid(1)) {
                const qsizetype colon = line.indexOf(':');
                answer.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
            }
            // Answers to HEAD and 304 answers may state a length but carry no body; waiting for
            // one would last until the timeout.
            length = method == "HEAD" || answer.status == 304 ? 0 : answer.header("Content-Length").toLongLong();
        }
        // The 4 is the blank line's "\r\n\r\n": with headerEnd 100 and length 20, reading stops at
        // 124 bytes.
        if (headerEnd >= 0 && received.size() - headerEnd - 4 >= length)
            break;
    }
    if (headerEnd < 0)
        return RawAnswer{};
    answer.body = received.mid(headerEnd + 4);
    return answer;
}

QString programDir() { return qEnvironmentVariable("VELMORA_TOOLS_DIR"); }

void preload(QProcessEnvironment &environment, const QString &library)
{
    environment.insert(QStringLiteral("LD_PRELOAD"), library);
    // Under AddressSanitizer the preloaded library comes before its runtime, which it accepts
    // when told.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Options already set are kept: "detect_leaks=0" becomes
    // "detect_leaks=0:verify_asan_link_order=0".
    environment.insert(QStringLiteral("ASAN_OPTIONS"), asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
}

QProcessEnvironment failingListenerEnvironment()
{
    // Works on a copy, so the test program's own environment stays as it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    preload(environment, qEnvironmentVariable("VELMORA_ACCEPT_FAILS"));
    return environment;
}
