// velmora-host: the classroom host's file service. Started on the PC that holds the content drive,
// it serves the drive's files, exactly as stored (data files and media stay encrypted on the
// network), to the pupils' PCs, and answers their program's probe.
//
//   velmora-host --drive <folder> [--listen <address>] [--port 5500] [--threads 64]
//                [--per-address 16] [--request-seconds 10] [--log-requests]
//                [--state <folder>] [--settings <file>]
//   velmora-host --status [--state <folder>]
//   velmora-host --set-teacher-password [--state <folder>]
//
// --listen defaults to 0.0.0.0, every IPv4 interface: the service exists to be reached from the
// other PCs of the classroom, whose pupils type the host's IPv4 address, and a host's address on
// the classroom network is often handed out anew; what it offers is read-only and stays inside
// the drive. Name the classroom interface's address to keep it off other networks, or a
// loopback address to try it on one PC. One line per start names the drive and the address.
// Every machine of the network reaches it, so each client address holds at most --per-address
// of the --threads connections, and a request must have arrived whole within --request-seconds
// (the rest of what a request may be: Serving::Listener).
// It is also the classroom's report relay when its settings name the installation's token
// (RelaySettings: the environment, then --settings): it keeps what the pupils' PCs report in
// its state folder (--state, HostState::folder) and forwards it to the
// reports server (ReportRelay, Forwarder). A relay may run without a drive, for reports alone.
// --status prints what the relay's store holds and exits.
// Exit status: 0 after a stop signal, 1 when the address cannot be bound, 2 for bad arguments, 3
// when it stopped taking connections on its own (so systemd's Restart=on-failure starts it again).
#include "ClassPage.h"
#include "Forwarder.h"
#include "HostServer.h"
#include "RelaySettings.h"
#include "RelayStatus.h"
#include "ReportRelay.h"
#include "ReportStore.h"
#include "SafePath.h"
#include "ServerMain.h"
#include "StateFolder.h"
#include "TeacherPassword.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    Serving::blockStopSignals();
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("velmora-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves a content drive to the pupils' PCs of a classroom."));
    parser.addHelpOption();
    const QCommandLineOption drive(QStringLiteral("drive"), QStringLiteral("The folder that holds the content drive's .Tarsel_content."),
                                   QStringLiteral("folder"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on (default 0.0.0.0: every IPv4 interface)."),
                                    QStringLiteral("address"), QStringLiteral("0.0.0.0"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: a free port)."), QStringLiteral("port"),
                                  QString::number(HostServer::kDefaultPort));
    const QCommandLineOption threads(QStringLiteral("threads"), QStringLiteral("Connections served at once."),
                                     QStringLiteral("count"), QStringLiteral("64"));
    const QCommandLineOption perAddress(QStringLiteral("per-address"), QStringLiteral("Connections one client address may hold at once."),
                                        QStringLiteral("count"), QStringLiteral("16"));
    const QCommandLineOption requestSeconds(QStringLiteral("request-seconds"),
                                            QStringLiteral("Seconds a whole request may take to arrive."), QStringLiteral("seconds"),
                                            QStringLiteral("10"));
    const QCommandLineOption logRequests(QStringLiteral("log-requests"), QStringLiteral("Print one line per request."));
    const QCommandLineOption state(QStringLiteral("state"),
                                   QStringLiteral("The host's state folder (default $STATE_DIRECTORY, else ~/.local/state/velmora-host)."),
                                   QStringLiteral("folder"));
    const QCommandLineOption settingsFile(QStringLiteral("settings"), QStringLiteral("File of the report relay's settings."),
                                          QStringLiteral("file"));
    const QCommandLineOption status(QStringLiteral("status"), QStringLiteral("Print what the report relay holds and exit."));
    const QCommandLineOption setTeacherPassword(QStringLiteral("set-teacher-password"),
                                                QStringLiteral("Read the class page's password from standard input, store its hash, and exit."));
    parser.addOptions({drive, listen, port, threads, perAddress, requestSeconds, logRequests, state, settingsFile, status,
                       setTeacherPassword});
    parser.process(app);
    const QString stateFolder = HostState::folder(parser.value(state));
    if (parser.isSet(setTeacherPassword))
        return TeacherPassword::setFromTerminal(stateFolder);

    if (parser.isSet(status))
        return RelayStatus::print(stateFolder);
    RelaySettings relaySettings;
    try {
        relaySettings = RelaySettings::load(parser.value(settingsFile));
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "velmora-host: %s\n", failure.what());
        return 2;
    }
    if (!parser.isSet(drive) && !relaySettings.relayOn()) {
        std::fprintf(stderr, "velmora-host: name the content drive with --drive <folder>\n");
        return 2;
    }
    const QString driveFolder = parser.value(drive);
    const QString contentRoot =
        parser.isSet(drive) ? Serving::canonicalRoot(QDir(driveFolder).filePath(QStringLiteral(".Tarsel_content"))) : QString();
    if (parser.isSet(drive) && contentRoot.isEmpty()) {
        std::fprintf(stderr, "velmora-host: %s holds no content drive (no .Tarsel_content folder)\n", qPrintable(driveFolder));
        return 2;
    }
    const QString address = parser.value(listen);
    bool portOk = false;
    const int wantedPort = parser.value(port).toInt(&portOk);
    if (address.isEmpty() || !portOk || wantedPort < 0 || wantedPort > 65535) {
        std::fprintf(stderr, "velmora-host: not an address and port: %s %s\n", qPrintable(address), qPrintable(parser.value(port)));
        return 2;
    }

    Serving::Listener listener({.threads = std::max(1, parser.value(threads).toInt()),
                                .requestSeconds = std::max(1, parser.value(requestSeconds).toInt()),
                                .connectionsPerAddress = std::max(0, parser.value(perAddress).toInt())});
    if (!contentRoot.isEmpty())
        HostServer::install(listener, contentRoot);
    std::unique_ptr<ReportStore> reportStore;
    if (relaySettings.relayOn()) {
        try {
            reportStore = std::make_unique<ReportStore>(stateFolder);
        } catch (const std::exception &failure) {
            std::fprintf(stderr, "velmora-host: %s\n", failure.what());
            return 2;
        }
        ReportRelay::install(listener, *reportStore, relaySettings.pupilToken);
    }
    ClassPage::install(listener, stateFolder, [store = reportStore.get()] {
        if (store)
            store->countUsage();
    });
    if (parser.isSet(logRequests)) {
        // What arrives from the network is escaped, so a line of the log is one request.
        listener.setRequestLog([](const Serving::RequestRecord &request) {
            std::printf("%s %s %s %d\n", request.remoteAddress.c_str(), Serving::escapedForLog(request.method).c_str(),
                        Serving::escapedForLog(request.target).c_str(), request.status);
            std::fflush(stdout);
        });
    }
    const int bound = listener.bindTo(address.toStdString(), wantedPort);
    if (bound < 0) {
        std::fprintf(stderr, "velmora-host: cannot listen on %s port %d: %s\n", qPrintable(address), wantedPort,
                     std::strerror(errno));
        return 1;
    }
    const QString shownAddress = address.contains(u':') ? u'[' + address + u']' : address;
    if (contentRoot.isEmpty())
        std::printf("velmora-host relaying reports on http://%s:%d%s\n", qPrintable(shownAddress), bound, ReportRelay::kPostPath);
    else
        std::printf("velmora-host serving the drive %s on http://%s:%d%s\n", qPrintable(driveFolder), qPrintable(shownAddress), bound,
                    HostServer::kFilePath);
    std::fflush(stdout);
    if (reportStore) {
        std::fprintf(stderr, "velmora-host: report relay on, store %s, %s\n", qPrintable(ReportStore::fileIn(stateFolder)),
                     relaySettings.forwardingOn() ? "forwarding to the reports server" : "forwarding off (no VELMORA_REPORTS_URL)");
    }
    // Declared after the store, so it stops before the store closes.
    std::unique_ptr<Forwarder> forwarder;
    if (relaySettings.forwardingOn())
        forwarder = std::make_unique<Forwarder>(*reportStore, relaySettings);
    return Serving::serveToExitStatus(listener, "velmora-host");
}
