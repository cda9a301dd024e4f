// velmora-standins: starts the stand-in services on loopback for demos and end-to-end runs.
#include "StandinSet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <boost/json.hpp>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace {

// A file that cannot be opened, is not valid JSON or holds something other than an object gives an
// empty object, so the caller has one outcome to deal with and no error path.
boost::json::object readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    boost::system::error_code ec;
    auto value = boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    return !ec && value.is_object() ? value.get_object() : boost::json::object{};
}

// The host PC's file service is the real velmora-host beside this program, serving `drive` on
// 127.0.0.1; its address, or "" when it did not start (it says why on stderr).
QString startHostFileService(QProcess &host, const QString &drive, quint16 port)
{
    // Only stderr is passed through; stdout stays readable here, which the wait for the start line
    // depends on. The prctl call below runs in the child before it executes velmora-host, and the
    // kernel then sends SIGTERM when the parent dies, even from a SIGKILL that lets no destructor
    // run.
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Tests end this program with a kill; the host goes with it.
    host.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    host.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-host"),
               {QStringLiteral("--drive"), drive, QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                QStringLiteral("--port"), QString::number(port)});
    // Its start line ends with the address it serves.
    while (host.waitForReadyRead(10'000)) {
        // Output can arrive in the middle of a line, so the loop waits again until a whole one is
        // there. The 10 seconds apply to each wait, not to their sum; a timeout or the end of the
        // process leaves the loop with an empty address.
        if (!host.canReadLine())
            continue;
        const QString line = QString::fromUtf8(host.readLine()).trimmed();
        const QUrl url(line.section(u' ', -1));
        return url.isValid() ? QStringLiteral("http://127.0.0.1:%1").arg(url.port()) : QString();
    }
    return {};
}

// The port of an address in the configuration, or the fallback.
quint16 portOf(const QString &address, quint16 fallback)
{
    const int port = QUrl(address).port(-1);
    return port > 0 ? quint16(port) : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to exist before applicationDirPath is called for the default paths below.
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("velmora-standins"));

    const QString assetDir = QCoreApplication::applicationDirPath();
    const QString demoDrive = QStringLiteral(VELMORA_STANDINS_DEMO_PLAIN);
    const QString defaultDrive = QFileInfo::exists(demoDrive + QStringLiteral("/.Tarsel_content")) ? demoDrive
                                                                                                 : Standins::fixtureDrive();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the outside web services of velmora on 127.0.0.1: profile and content service, account "
        "service, reports server, one-time-password service, video host API and host PC file service. "
        "Prints one line \"<service> <address>\" per started service, then \"ready\"."));
    parser.addHelpOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Plain content drive the catalogue answers come from."),
                                  QStringLiteral("folder"), defaultDrive);
    const QCommandLineOption hostDrive(QStringLiteral("host-drive"),
                                       QStringLiteral("Content drive velmora-host offers as the host file service (default: --data)."),
                                       QStringLiteral("folder"));
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("Configuration whose credentials and addresses the services follow."),
                                    QStringLiteral("file"), assetDir + QStringLiteral("/configuration/debug.json"));
    const QCommandLineOption installation(QStringLiteral("installation"),
                                          QStringLiteral("Installation settings (one-time-password and video host addresses)."),
                                          QStringLiteral("file"), assetDir + QStringLiteral("/configuration/installation.json"));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Comma-separated services to start: profile,account,reports,otp,video,hostfile."),
                                  QStringLiteral("names"));
    const QCommandLineOption freePorts(QStringLiteral("free-ports"), QStringLiteral("Start every service on a free port."));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Print each one-time password the service sends."));
    const QCommandLineOption lifetime(QStringLiteral("token-lifetime"), QStringLiteral("Access token lifetime in seconds."),
                                      QStringLiteral("seconds"), QStringLiteral("3600"));
    parser.addOptions({data, hostDrive, config, installation, only, freePorts, demo, lifetime});
    QList<QCommandLineOption> portOptions;
    // Each kind gets an option made of its name and "-port". The start loop below builds the same
    // text to read the value back, so the two must change together.
    for (const auto kind : Standins::StandinSet::allKinds()) {
        portOptions.append(QCommandLineOption(Standins::StandinSet::nameOf(kind) + QStringLiteral("-port"),
                                              QStringLiteral("Port of the %1 service (0: a free port).")
                                                  .arg(Standins::StandinSet::nameOf(kind)),
                                              QStringLiteral("port")));
        parser.addOption(portOptions.last());
    }
    parser.addOption(QCommandLineOption(QStringLiteral("hostfile-port"), QStringLiteral("Port of velmora-host (0: a free port)."),
                                        QStringLiteral("port")));
    // Ends the program on --help or an unknown option, so every option has to be added before this
    // call.
    parser.process(app);

    const auto configuration = readObject(parser.value(config));
    const auto settings = readObject(parser.value(installation));
    Standins::StandinOptions options;
    options.driveFolder = parser.value(data);
    options.authorizationToken = Standins::textAt(configuration, "authorizationToken");
    options.otpWidgetId = Standins::textAt(configuration, "otpWidgetId");
    options.otpAuthToken = Standins::textAt(configuration, "otpAuthToken");
    options.videoAccessToken = Standins::textAt(configuration, "personalAccessTokenVimeo");
    options.demo = parser.isSet(demo);
    Standins::StandinSet set(options);
    // Seconds become milliseconds: the default 3600 is 3600000. It is set before any service
    // starts because a token's expiry is fixed when it is issued.
    set.users().setTokenLifetimeMs(parser.value(lifetime).toLongLong() * 1000);

    // Only the port of a configured address is used, the host part is ignored. The fallbacks
    // differ from one another so that the services can run side by side without any configuration.
    const QHash<Standins::StandinKind, quint16> configuredPorts{
        {Standins::StandinKind::profile, portOf(Standins::textAt(configuration, "zelto_base_url"), 8091)},
        {Standins::StandinKind::account, portOf(Standins::textAt(configuration, "backend_base_url"), 8092)},
        {Standins::StandinKind::reports, portOf(Standins::textAt(configuration, "reports_base_url"), 8093)},
        {Standins::StandinKind::otp, portOf(Standins::textAt(settings, "otp_base_url"), 8094)},
        {Standins::StandinKind::video, portOf(Standins::textAt(settings, "vimeo_api_base_url"), 8095)},
    };
    const QString hostFileName = QStringLiteral("hostfile");
    // Without --only everything starts, velmora-host included. With it, velmora-host needs to be
    // named; it has no StandinKind, so the loop picks out its name before calling kindFromName.
    bool startHost = !parser.isSet(only);
    QList<Standins::StandinKind> kinds;
    if (parser.isSet(only)) {
        // The list is resolved in full before anything starts, so an unknown name exits with 2 and
        // no service running. The text "otp, hostfile," gives otp and velmora-host: the space is
        // trimmed and the empty last part skipped.
        for (const auto &name : parser.value(only).split(u',', Qt::SkipEmptyParts)) {
            if (name.trimmed() == hostFileName) {
                startHost = true;
                continue;
            }
            const auto kind = Standins::StandinSet::kindFromName(name.trimmed());
            if (!kind) {
                std::fprintf(stderr, "velmora-standins: unknown service %s\n", qPrintable(name));
                return 2;
            }
            kinds.append(*kind);
        }
    } else {
        kinds = Standins::StandinSet::allKinds();
    }
    for (const auto kind : std::as_const(kinds)) {
        const QString name = Standins::StandinSet::nameOf(kind);
        const QString portText = parser.value(name + QStringLiteral("-port"));
        // --free-ports wins over the service's own port option, which wins over the configured
        // port. A port option of 9000 gives 9000, but 0 when --free-ports is set as well.
        const quint16 port = parser.isSet(freePorts) ? 0 : portText.isEmpty() ? configuredPorts.value(kind) : portText.toUShort();
        if (!set.start(kind, port)) {
            std::fprintf(stderr, "velmora-standins: cannot listen on port %u for %s\n", unsigned(port), qPrintable(name));
            return 1;
        }
        std::printf("%s %s\n", qPrintable(name), qPrintable(set.service(kind).baseUrl()));
    }
    // Declared outside the block so that it lives until app.exec returns; the QProcess destructor
    // kills a child that is still running.
    QProcess host;
    if (startHost) {
        const QString hostPortText = parser.value(hostFileName + QStringLiteral("-port"));
        const quint16 port = parser.isSet(freePorts) ? 0 : hostPortText.isEmpty() ? 5500 : hostPortText.toUShort();
        const QString drive = parser.isSet(hostDrive) ? parser.value(hostDrive) : parser.value(data);
        const QString address = startHostFileService(host, drive, port);
        if (address.isEmpty()) {
            std::fprintf(stderr, "velmora-standins: velmora-host did not start on port %u\n", unsigned(port));
            return 1;
        }
        std::printf("%s %s\n", qPrintable(hostFileName), qPrintable(address));
    }
    std::printf("ready\n");
    // Output to a pipe is normally held in a buffer, so without the flush a script waiting for
    // "ready" would get nothing while exec runs. It also pushes out the address lines printed
    // before.
    std::fflush(stdout);
    return app.exec();
}
