#include "services/media/MediaService.h"

#include "config/InstallationSettings.h"
#include "services/content/HostContent.h"
#include "services/database/Database.h"
#include "util/Log.h"
#include "util/constants/Constants.h"
#include "util/constants/ContentFileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <vector>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

constexpr int kKillAfterMs = 2000;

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

} // namespace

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

void MediaService::runDecryptionService()
{
    const QStringList command = decryptionServiceCommand();
    if (command.isEmpty())
        return;
    auto *process = new QProcess;
    process->setProgram(command.first());
    process->setArguments(command.mid(1));
    // A classroom PC has no content folder: its service reads from the host and needs none, so
    // it runs where the program runs.
    process->setWorkingDirectory(HostContent::inUse()
                                     ? QDir::currentPath()
                                     : Constants::joinPath({Database::appData().offlineContentPath, DriveFolders::kContentRoot}));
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

    QObject::connect(process, &QProcess::finished, process, [process](int exitCode, QProcess::ExitStatus status) {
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
        abortDecryptionService();
    });
    process->start();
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
