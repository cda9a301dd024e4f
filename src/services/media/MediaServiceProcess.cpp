#include "services/media/MediaService.h"

#include "config/InstallationSettings.h"
#include "services/api/HttpClient.h"
#include "services/content/HostContent.h"
#include "services/database/Database.h"
#include "services/manager/IpManager.h"
#include "util/Log.h"
#include "util/PeerProof.h"
#include "util/constants/Constants.h"
#include "util/constants/ContentFileNames.h"

#include <QCoreApplication>
#include <QCoro/QCoroAbstractSocket>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

#include <vector>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

constexpr int kKillAfterMs = 2000;
constexpr int kUsualPort = 5757;
// How long a player waits for the service to answer: a start that finds the usual port held
// takes a moment to say so, and a service of our own then starts on another.
constexpr int kServiceStartMs = 10'000;
constexpr int kIdentityTimeoutMs = 1'000;

// What this run of the program shares with the velmora-media it starts, and no other user can
// learn: given in the service's environment (which only this user can read; a command line is
// readable by all), it is the first segment of every address the service answers, and the
// service proves it holds it when asked who it is. Masked wherever a log line would show it.
const QByteArray &serviceToken()
{
    static const QByteArray token = PeerProof::newSecret();
    // Each time: a reset of the log (tests) forgets its secrets.
    DeveloperLog::addSecret(QString::fromLatin1(token));
    return token;
}
constexpr char kTokenVariable[] = "VELMORA_MEDIA_TOKEN";

int &servicePort()
{
    static int port = kUsualPort;
    return port;
}

// The state of the starts: whether the latest start for the usual port found it held by
// something else (velmora-media then ends with 1), and the service of our own on a free port.
struct Starts {
    bool usualPortRefused = false;
    QPointer<QProcess> own;
    int ownPort = 0;
    QString ownSource;
};

Starts &starts()
{
    static Starts state;
    return state;
}

// The service processes this program started and that still run.
std::vector<QPointer<QProcess>> &started()
{
    static std::vector<QPointer<QProcess>> processes;
    return processes;
}

void forget(QProcess *process)
{
    std::erase_if(started(), [process](const QPointer<QProcess> &p) { return p.isNull() || p == process; });
}

// A classroom PC has no content folder: its service reads from the host and needs none, so it
// runs where the program runs.
QString serviceWorkingDirectory()
{
    return HostContent::inUse() ? QDir::currentPath()
                                : Constants::joinPath({Database::appData().offlineContentPath, DriveFolders::kContentRoot});
}

// Whether the configured service is velmora-media, which names itself and its content at "/"
// and takes --port; another service (the drive maker's) is started and waited for as it is.
bool namesItself(const QStringList &command)
{
    return !command.isEmpty() && QFileInfo(command.first()).fileName() == QLatin1String("velmora-media");
}

// What velmora-media serves for this PC, as its identity names it: the classroom host's file
// service, or the canonical path of the content root it runs in.
QString serviceSource()
{
    if (HostContent::inUse())
        return QUrl(IpManager::fileURL(IpManager::hostAddress())).toString();
    return QFileInfo(serviceWorkingDirectory()).canonicalFilePath();
}

// What velmora-media answers at "/?challenge=<challenge>": its name, then what it serves, then
// its proof that it holds this run's token, a line each.
QByteArray identityOf(const QString &source, const QByteArray &challenge)
{
    return "velmora-media\n" + source.toUtf8() + '\n' + PeerProof::answer(serviceToken(), challenge) + '\n';
}

// The loopback address by number: "localhost" may lead to ::1 first, where another program may
// listen.
QString addressAt(int port)
{
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    return namesItself(MediaService::decryptionServiceCommand()) ? address + QString::fromLatin1(serviceToken()) + u'/' : address;
}

// What answers "/?challenge=<challenge>" on the port of this machine's loopback: its body, or ""
// when nothing answers with success.
QCoro::Task<QByteArray> identityAt(int port, QByteArray challenge)
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    options.connectTimeoutMs = kIdentityTimeoutMs;
    options.sendTimeoutMs = kIdentityTimeoutMs;
    options.receiveTimeoutMs = kIdentityTimeoutMs;
    options.deadlineMs = 2 * kIdentityTimeoutMs;
    options.maxBodyBytes = 64 * 1024;
    HttpClient client(options);
    HttpRequest request;
    request.path = QStringLiteral("/");
    request.query = {{QStringLiteral("challenge"), QString::fromLatin1(challenge)}};
    request.rawBody = true;
    try {
        const HttpResponse response = co_await client.fetch(std::move(request));
        if (response.data.is_string())
            co_return QByteArray::fromStdString(std::string(response.data.get_string()));
    } catch (const std::exception &) {
        // Nothing that answers as a service does.
    }
    co_return QByteArray();
}

// Whether something accepts connections on the port (for a service that does not name itself).
QCoro::Task<bool> portAnswers(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    co_return co_await qCoro(socket).waitForConnected(250);
}

} // namespace

QString MediaService::localServiceAddress() { return addressAt(servicePort()); }

void MediaService::setServicePortForTesting(int port) { servicePort() = port; }

QString MediaService::readdressed(const QString &resource, const QString &serviceAddress)
{
    const QString usual = localServiceAddress();
    return resource.startsWith(usual) ? serviceAddress + resource.mid(usual.size()) : resource;
}

QCoro::Task<MediaItem> MediaService::servedByOurService(MediaItem item)
{
    if (!item.resource.startsWith(localServiceAddress()))
        co_return item;
    const QString service = co_await ourServiceAddress();
    item.resource = readdressed(item.resource, service);
    co_return item;
}

QStringList MediaService::decryptionServiceCommand()
{
    const QString cwd = QDir::currentPath();
    const QString configured = InstallationSettings::text(QStringLiteral("media_service_command"));
    QStringList command;
    if (configured.trimmed().isEmpty()) {
        command = {QStringLiteral("java"), QStringLiteral("-jar"), cwd + Constants::sp() + QStringLiteral("DRMServiceLinux.jar")};
    } else {
        // Split first, then fill in the folders, so a folder with spaces stays one argument.
        command = QProcess::splitCommand(configured);
        for (QString &argument : command) {
            argument.replace(QLatin1String("{cwd}"), cwd);
            argument.replace(QLatin1String("{appdir}"), QCoreApplication::applicationDirPath());
        }
    }
    if (!command.isEmpty() && HostContent::inUse())
        command << QStringLiteral("--host") << HostContent::fileServiceAddress();
    return command;
}

namespace {

// Starts the service; `port` (velmora-media only) is the port it is told to take, 0 for a free
// one, which its start line then names.
QProcess *startService(QStringList command, std::optional<int> port)
{
    if (command.isEmpty())
        return nullptr;
    if (port && namesItself(command))
        command << QStringLiteral("--port") << QString::number(*port);
    auto *process = new QProcess;
    process->setProgram(command.first());
    process->setArguments(command.mid(1));
    process->setWorkingDirectory(serviceWorkingDirectory());
    if (namesItself(command)) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kTokenVariable), QString::fromLatin1(serviceToken()));
        process->setProcessEnvironment(environment);
    }
#ifdef Q_OS_LINUX
    // The service ends with the program however the program ends: a service left behind by a
    // program that crashed or was killed would hold the port for the drive it was started with,
    // and the next start for another drive could not serve. (The check of the parent closes the
    // gap of a program that ended between the fork and this call.)
    const pid_t parent = getpid();
    process->setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
    });
#endif
    started().push_back(process);
    const bool usualPort = port.value_or(kUsualPort) == servicePort() && port != 0;
    if (usualPort)
        starts().usualPortRefused = false;

    QObject::connect(process, &QProcess::finished, process, [process, usualPort](int exitCode, QProcess::ExitStatus status) {
        // velmora-media ends with 1 when the port is held by anything but itself serving the
        // same content.
        if (usualPort && status == QProcess::NormalExit && exitCode == 1 && namesItself({process->program()}))
            starts().usualPortRefused = true;
        const QString output = QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed();
        const QString errors = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        qCInfo(lcMedia).noquote() << "Media service ended" << (status == QProcess::CrashExit ? QStringLiteral("(stopped)") : QString::number(exitCode))
                                  << output;
        if (!errors.isEmpty())
            qCWarning(lcMedia).noquote() << "Media service errors:" << errors;
        forget(process);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qCWarning(lcMedia).noquote() << "Media service did not start:" << process->program() << "-" << process->errorString();
        forget(process);
        process->deleteLater();
        MediaService::abortDecryptionService();
    });
    process->start();
    return process;
}

// A service of our own on a free port, for the content this PC serves now; the port comes from
// its start line ("velmora-media serving … on http://127.0.0.1:<port>/").
void startOwnService()
{
    Starts &state = starts();
    if (state.own)
        state.own->terminate();
    state.ownPort = 0;
    state.ownSource = serviceSource();
    state.own = startService(MediaService::decryptionServiceCommand(), 0);
    if (!state.own)
        return;
    QProcess *process = state.own;
    process->setReadChannel(QProcess::StandardOutput);
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process] {
        static const QRegularExpression startLine(QStringLiteral(" on http://127\\.0\\.0\\.1:(\\d+)/"));
        while (process->canReadLine()) {
            const QString line = QString::fromLocal8Bit(process->readLine());
            qCInfo(lcMedia).noquote() << "Media service:" << line.trimmed();
            if (const auto match = startLine.match(line); match.hasMatch() && starts().own == process)
                starts().ownPort = match.captured(1).toInt();
        }
    });
}

} // namespace

void MediaService::runDecryptionService()
{
    // The usual port is the service's own default; another (tests) is named.
    startService(decryptionServiceCommand(), servicePort() == kUsualPort ? std::nullopt : std::optional(servicePort()));
}

QCoro::Task<QString> MediaService::ourServiceAddress()
{
    const QStringList command = decryptionServiceCommand();
    QElapsedTimer waited;
    waited.start();
    if (!namesItself(command)) {
        while (waited.elapsed() < kServiceStartMs / 2) {
            const bool answers = co_await portAnswers(servicePort());
            if (answers)
                co_return localServiceAddress();
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        }
        qCWarning(lcMedia) << "The local media service does not answer yet";
        co_return localServiceAddress();
    }
    const QString source = serviceSource();
    bool told = false;
    while (waited.elapsed() < kServiceStartMs) {
        // A fresh challenge each time: whatever holds the port learns nothing it could answer
        // the next one with.
        const QByteArray challenge = PeerProof::newChallenge();
        const QByteArray usual = co_await identityAt(servicePort(), challenge);
        if (PeerProof::sameText(usual, identityOf(source, challenge))) {
            qCInfo(lcMedia) << "Media service answers after" << waited.elapsed() << "ms";
            co_return localServiceAddress();
        }
        Starts &state = starts();
        if (state.own && state.ownSource == source && state.ownPort > 0) {
            const int port = state.ownPort;
            const QByteArray ownChallenge = PeerProof::newChallenge();
            const QByteArray own = co_await identityAt(port, ownChallenge);
            if (PeerProof::sameText(own, identityOf(source, ownChallenge))) {
                qCInfo(lcMedia) << "Media service of its own answers on port" << port;
                co_return addressAt(port);
            }
        }
        // The usual port is held by something that is not our service for this content.
        if (state.usualPortRefused && (!state.own || state.ownSource != source)) {
            if (!told)
                qCWarning(lcMedia) << "Port" << servicePort()
                                   << "is held by another program or another content's media service; starting one on a port of its own";
            told = true;
            startOwnService();
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
    qCWarning(lcMedia) << "The local media service does not answer yet";
    co_return localServiceAddress();
}

void MediaService::abortDecryptionService()
{
    const auto processes = started();
    started().clear();
    for (const auto &process : processes) {
        if (!process || process->state() == QProcess::NotRunning)
            continue;
        // Asked first, so the service closes its connections; ended for good if it lingers.
        process->terminate();
        QTimer::singleShot(kKillAfterMs, process, [process] {
            if (process->state() != QProcess::NotRunning) {
                qCWarning(lcMedia) << "Media service did not stop when asked; ending it";
                process->kill();
            }
        });
    }
}

int MediaService::runningServiceCount()
{
    forget(nullptr);
    int running = 0;
    for (const auto &process : started())
        running += process && process->state() != QProcess::NotRunning ? 1 : 0;
    return running;
}
