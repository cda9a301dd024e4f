// velmora-media: the local media service. Serves the media files of the content root it is started
// in (its working directory, or --root) to the program's player on http://127.0.0.1:5757/,
// decrypting the drive's media format on the fly, with byte ranges so the player can seek.
// On a classroom PC without the drive, --host <address[:port]> reads the stored files from the
// classroom host's file service (velmora-host) instead, by ranges, and serves them the same way.
// The program starts it before every local playback: a start that finds the service already
// serving the same content root (or host) exits at once with success; one that finds the port
// held by anything else says so and exits with 1. Bad arguments or configuration exit with 2.
// A service that stops taking connections on its own exits with 3; only a stop signal gives 0.
#include "HostMediaStore.h"
#include "MediaServer.h"
#include "ServerMain.h"

#include "config/Config.h"
#include "services/decryption/MediaCipher.h"
#include "util/AssetBundle.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/PeerProof.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

// The media key from the installation's configuration (its pass phrase "decpass").
QByteArray mediaKey(const QString &configPath)
{
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("cannot read the configuration %1: %2").arg(configPath, file.errorString()));
    return MediaCipher::deriveKey(Config::fromJSON(Json::parseObject(file.readAll())).decpass);
}

// What listens on the port already: this service for the same content root or host, started
// by the same program (it proves it holds the same token), true; or something else (false, with
// a line that says what).
bool sameServiceAnswers(int port, const MediaStore &store, const QByteArray &token)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2);
    client.set_read_timeout(2);
    const QByteArray challenge = PeerProof::newChallenge();
    const auto answer = client.Get(("/?challenge=" + challenge).toStdString());
    const QByteArray body = answer && answer->status == 200 ? QByteArray::fromStdString(answer->body) : QByteArray();
    if (!body.isEmpty() && PeerProof::sameText(body, MediaServer::identityOf(store, token, challenge)))
        return true;
    const QList<QByteArray> lines = body.split('\n');
    if (lines.value(0) == MediaServer::kIdentity && lines.value(1) != store.describe().toUtf8())
        std::fprintf(stderr, "velmora-media: port %d is held by velmora-media serving another content root or host: %s\n",
                     port, lines.value(1).constData());
    else if (lines.value(0) == MediaServer::kIdentity)
        std::fprintf(stderr, "velmora-media: port %d is held by velmora-media started by another program or user\n", port);
    else
        std::fprintf(stderr, "velmora-media: port %d on 127.0.0.1 is held by another program\n", port);
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    Serving::blockStopSignals();
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("velmora-media"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves the media of a content root, decrypted, to the velmora player on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: a free port)."),
                                  QStringLiteral("port"), QString::number(MediaServer::kDefaultPort));
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Content root (default: the working directory)."),
                                  QStringLiteral("folder"), QDir::currentPath());
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("The installation's configuration, whose pass phrase makes the media key."),
                                    QStringLiteral("file"), AssetBundle::path(QStringLiteral("configuration/debug.json")));
    const QCommandLineOption threads(QStringLiteral("threads"), QStringLiteral("Players served at once."),
                                     QStringLiteral("count"), QStringLiteral("16"));
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("Read the media from the classroom host's file service at this address (port 5500 unless given) instead of a content root."),
                                  QStringLiteral("address[:port]"));
    parser.addOptions({port, root, config, threads, host});
    parser.process(app);

    bool portOk = false;
    const int wantedPort = parser.value(port).toInt(&portOk);
    if (!portOk || wantedPort < 0 || wantedPort > 65535) {
        std::fprintf(stderr, "velmora-media: not a port: %s\n", qPrintable(parser.value(port)));
        return 2;
    }
    QByteArray key;
    try {
        key = mediaKey(parser.value(config));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velmora-media: %s\n", qPrintable(failureText(e)));
        return 2;
    }
    std::unique_ptr<MediaStore> chosen;
    if (parser.isSet(host)) {
        auto onHost = HostMediaStore::forAddress(parser.value(host));
        if (!onHost) {
            std::fprintf(stderr, "velmora-media: not a host address: %s\n", qPrintable(parser.value(host)));
            return 2;
        }
        chosen = std::make_unique<HostMediaStore>(std::move(*onHost));
    } else {
        auto local = std::make_unique<LocalMediaStore>(parser.value(root));
        if (!local->isValid()) {
            std::fprintf(stderr, "velmora-media: no content root at %s\n", qPrintable(parser.value(root)));
            return 2;
        }
        chosen = std::move(local);
    }
    const MediaStore &store = *chosen;
    // Read once and dropped from the environment, so nothing this process starts inherits it.
    const QByteArray token = qgetenv(MediaServer::kTokenVariable);
    qunsetenv(MediaServer::kTokenVariable);

    Serving::Listener listener({.threads = std::max(1, parser.value(threads).toInt())});
    MediaServer::install(listener, store, key, token);
    const int bound = listener.bindTo("127.0.0.1", wantedPort);
    if (bound < 0)
        return sameServiceAnswers(wantedPort, store, token) ? 0 : 1;
    std::printf("velmora-media serving %s on http://127.0.0.1:%d/\n", qPrintable(store.describe()), bound);
    std::fflush(stdout);
    return Serving::serveToExitStatus(listener, "velmora-media");
}
