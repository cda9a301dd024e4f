// velmora-media, the local media service, as the program it is over loopback, on the demo drive
// the build makes, read from the disk or from velmora-host serving that drive: what it serves
// must be exactly the publisher's plain input either way.
#include "support/ServerProcess.h"

#include <QAudioOutput>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// This tree and the one in plainRoot() share a layout, so one name relative to the content root
// finds both the stored file and the plain input it was made from.
QString demoRoot() { return QDir(programDir()).filePath(QStringLiteral("demo-content/.Tarsel_content")); }
QString plainRoot() { return QDir(programDir()).filePath(QStringLiteral("../demo-plain/.Tarsel_content")); }
QString config() { return QDir(programDir()).filePath(QStringLiteral("configuration/debug.json")); }

// A file that cannot be opened and an empty file both come back as an empty array, so a caller
// that needs the content must check its size, as initTestCase() does.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first video of the demo drive, by its name below the content root.
QString firstVideo()
{
    // The order is whatever the directory iterator yields, not a sorted one. With no mp4 below
    // multimediaE the result is an empty string, which initTestCase() turns into a failure.
    QDirIterator it(demoRoot() + QStringLiteral("/multimediaE"), {QStringLiteral("*.mp4")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QDir(demoRoot()).relativeFilePath(it.next()) : QString();
}

// Turns a name relative to the content root into a request path with a leading slash:
// "multimediaE/a b.mp4" becomes "/multimediaE/a%20b.mp4".
QByteArray encodedPath(const QString &name)
{
    QByteArray path;
    // The name is split first because percent-encoding it whole would turn the separators into %2F
    // as well.
    for (const QString &segment : name.split(u'/'))
        path += '/' + QUrl::toPercentEncoding(segment);
    return path;
}

} // namespace

// Most tests share the two services started in initTestCase(): m_service reads the drive itself,
// m_hostService reads the same drive through m_host. Answers from both are compared with m_plain,
// the publisher's input for m_video. Tests that need special files, a token, or a process that
// dies start processes of their own, so the shared ones stay usable for the tests after them.
class TestMediaService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them if it fails. The order matters: the
    // video's name is needed to load its plain bytes, and m_host must be listening before
    // m_hostService can be told its address.
    void initTestCase()
    {
        m_video = firstVideo();
        QVERIFY2(!m_video.isEmpty(), "the build makes the demo drive beside the programs");
        m_plain = readFile(plainRoot() + u'/' + m_video);
        // Catches a plain file that could not be read, which would be empty, and makes sure the
        // fixed ranges used below, such as 1001-4100 and 5003 to the end, lie inside the video.
        QVERIFY(m_plain.size() > 10'000);
        // The stored file from byte 29 on must differ from the plain input. If the two were equal,
        // the read tests could pass with a service that only skips the start of the file and
        // decrypts nothing.
        QVERIFY(readFile(demoRoot() + u'/' + m_video).mid(29) != m_plain);
        // Port 0 lets the system pick a free port, so test runs do not collide; the tests ask the
        // process object for the real one. Neither --root nor --host is passed: the drive is given
        // by the last argument.
        QVERIFY2(m_service.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config()}, demoRoot()),
                 qPrintable(m_service.output()));
        // The host takes the folder that holds the content root, not the root itself, hence
        // path(), which drops the last component of demoRoot().
        QVERIFY2(m_host.start(QStringLiteral("velmora-host"), {"--drive", QFileInfo(demoRoot()).path(), "--listen", "127.0.0.1", "--port", "0"}),
                 qPrintable(m_host.output()));
        QVERIFY2(m_hostService.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config(), "--host", hostAddress(m_host)}),
                 qPrintable(m_hostService.output()));
    }


    // The same reads from the service on the drive and from the one reading velmora-host.
    void readsGiveThePlainBytes_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QByteArray>("range"); // empty: none
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("length"); // -1: to the end
        // Both stores get the same six rows, so a difference between reading the disk and reading
        // through the host shows up as one failing row.
        for (const char *store : {"disk", "host"}) {
            QTest::addRow("%s: whole", store) << store << QByteArray() << 200 << qint64(0) << qint64(-1);
            QTest::addRow("%s: first bytes", store) << store << QByteArray("bytes=0-99") << 206 << qint64(0) << qint64(100);
            // Both ends of an HTTP range are included: 1001-4100 is 4100 - 1001 + 1 = 3100 bytes.
            QTest::addRow("%s: inside a cipher block", store) << store << QByteArray("bytes=1001-4100") << 206 << qint64(1001) << qint64(3100);
            QTest::addRow("%s: open range", store) << store << QByteArray("bytes=5003-") << 206 << qint64(5003) << qint64(-1);
            // The size of the video is not written into the table. A negative first counts back
            // from the end, and the test adds the size to it.
            QTest::addRow("%s: suffix", store) << store << QByteArray("bytes=-777") << 206 << qint64(-777) << qint64(777);
            QTest::addRow("%s: past the end", store) << store << QByteArray("bytes=999999999-") << 416 << qint64(0) << qint64(0);
        }
    }
    void readsGiveThePlainBytes()
    {
        QFETCH(QString, store);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, length);
        // For a plain input of 20,000 bytes the suffix row's -777 becomes 19,223, the offset that
        // the Content-Range header must name.
        if (first < 0)
            first += m_plain.size();
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!range.isEmpty())
            headers.append({"Range", range});
        ServerProcess &service = serviceOf(store);
        const RawAnswer answer = rawRequest(service.address(), service.port(), "GET", encodedPath(m_video), headers);
        QCOMPARE(answer.status, status);
        // A length of -1 makes mid() return everything from first to the end, which covers the
        // whole file and the open range. A 416 has no media to compare.
        if (status != 416)
            QCOMPARE(answer.body, m_plain.mid(first, length));
        // The last byte is worked out from the body received, already compared with the expected
        // bytes above. For first 1001 and 3100 bytes it is 4100; for the open range it comes to
        // the size minus one.
        if (status == 206)
            QCOMPARE(answer.header("Content-Range"), QStringLiteral("bytes %1-%2/%3").arg(first).arg(first + answer.body.size() - 1).arg(m_plain.size()).toUtf8());
        if (status == 416)
            QCOMPARE(answer.header("Content-Range"), QStringLiteral("bytes */%1").arg(m_plain.size()).toUtf8());
        if (status != 416)
            QCOMPARE(answer.header("Content-Type"), QByteArray("video/mp4"));
    }

    // The length announced must be that of the plain input. A player plans its range requests from
    // it, so the size of the stored file would lead it astray.
    void headGivesTheSizeOnly()
    {
        const RawAnswer answer = rawRequest(m_service.address(), m_service.port(), "HEAD", encodedPath(m_video));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.header("Content-Length").toLongLong(), m_plain.size());
        QCOMPARE(answer.header("Accept-Ranges"), QByteArray("bytes"));
        QVERIFY(answer.body.isEmpty());
    }

    // Several players at once, each on its own kept-alive connections, reading in pieces.
    void severalPlayersAtOnce()
    {
        // Each QNetworkAccessManager keeps its own pool of connections, so three of them act as
        // three separate players with four requests each, all sent before the first answer is
        // awaited.
        QList<QNetworkAccessManager *> players;
        QList<QNetworkReply *> replies;
        // Integer division: up to three bytes at the end of the video are not asked for by any
        // piece, and the comparison below uses the same piece length.
        const qint64 piece = m_plain.size() / 4;
        for (int p = 0; p < 3; ++p) {
            players << new QNetworkAccessManager(this);
            for (int r = 0; r < 4; ++r) {
                QNetworkRequest request(QUrl(m_service.baseUrl() + QString::fromLatin1(encodedPath(m_video))));
                request.setRawHeader("Range", QStringLiteral("bytes=%1-%2").arg(r * piece).arg(r * piece + piece - 1).toUtf8());
                replies << players.last()->get(request);
            }
        }
        // Replies were stored player by player, four to each, so i % 4 gives back the piece
        // number: reply 6 belongs to the second player and holds piece 2, starting at 2 * piece.
        for (int i = 0; i < replies.size(); ++i) {
            // Waiting for one reply runs the event loop, in which later ones may finish too. A spy
            // made after that would miss their signal and wait until it timed out, so finished
            // replies are not waited for.
            if (!replies[i]->isFinished())
                QVERIFY(QSignalSpy(replies[i], &QNetworkReply::finished).wait(10'000));
            QCOMPARE(replies[i]->readAll(), m_plain.mid((i % 4) * piece, piece));
        }
        // The replies are children of their managers and go with them. The managers have the test
        // object as parent, so they are not lost when a check above returns early.
        qDeleteAll(players);
    }

    // Names that would leave the content root get 404, however they are written; a service
    // reading from a host does not even ask the host for them.
    void hostilePaths_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("plainName"); // a well-formed name, which may go to the host
        for (const char *store : {"disk", "host"}) {
            QTest::addRow("%s: missing file", store) << store << QByteArray("/multimediaE/none.mp4") << true;
            QTest::addRow("%s: parent segments", store) << store << QByteArray("/multimediaE/../../outside.txt") << false;
            QTest::addRow("%s: percent-encoded parent", store) << store << QByteArray("/multimediaE/%2e%2e/%2E%2E/outside.txt") << false;
            // Undecoded, this is a single odd segment; only after decoding do the slashes and
            // parent steps appear. A check made on the raw path alone would miss it.
            QTest::addRow("%s: encoded slashes", store) << store << QByteArray("/..%2F..%2Foutside.txt") << false;
            QTest::addRow("%s: absolute", store) << store << QByteArray("//etc/passwd") << false;
            QTest::addRow("%s: backslash", store) << store << QByteArray("/..%5C..%5Coutside.txt") << false;
            // Nothing in this name gives it away, so the service may pass it on. The refusal has
            // to come from resolving the link, by whichever process reads the drive.
            QTest::addRow("%s: symbolic link out of the root", store) << store << QByteArray("/multimediaE/escape.txt") << true;
            QTest::addRow("%s: a folder", store) << store << QByteArray("/multimediaE") << true;
        }
    }
    void hostilePaths()
    {
        QFETCH(QString, store);
        QFETCH(QByteArray, target);
        QFETCH(bool, plainName);
        // Each row gets a drive of its own, because the demo drive has neither a file just outside
        // its content root nor a link to one.
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("drive/.Tarsel_content"));
        QDir().mkpath(root + QStringLiteral("/multimediaE"));
        // The file lies one level above the content root, where "/multimediaE/../../outside.txt"
        // leads: the first parent step leaves multimediaE, the second leaves the root.
        QFile outside(dir.filePath(QStringLiteral("drive/outside.txt")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("secret");
        outside.close();
        QFile::link(outside.fileName(), root + QStringLiteral("/multimediaE/escape.txt"));
        ServerProcess host;
        ServerProcess service;
        if (store == QLatin1String("host")) {
            // Request logging is what makes the count at the end possible: the host prints a line
            // for each request that reaches it.
            QVERIFY2(host.start(QStringLiteral("velmora-host"), {"--drive", dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1",
                                                               "--port", "0", "--log-requests"}),
                     qPrintable(host.output()));
            QVERIFY2(service.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config(), "--host", hostAddress(host)}),
                     qPrintable(service.output()));
        } else {
            QVERIFY2(service.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config()}, root), qPrintable(service.output()));
        }
        const RawAnswer answer = rawRequest(service.address(), service.port(), "GET", target);
        QCOMPARE(answer.status, 404);
        QVERIFY(!answer.body.contains("secret"));
        // A plain name must cost exactly one request to the host, and a name refused by the
        // service none. The status alone could not tell the two apart, since the client gets 404
        // in both cases.
        if (store == QLatin1String("host"))
            QCOMPARE(host.lines().size(), plainName ? 1 : 0);
    }

    // The program starts the service before every playback: a second start for the same root
    // leaves quietly; a port held by anything else is reported.
    void secondStartAndHeldPort()
    {
        // Run as a bare QProcess, since this start is expected to exit rather than to listen. The
        // working directory tells it which content root it is for, and it must match that of
        // m_service.
        QProcess second;
        second.setWorkingDirectory(demoRoot());
        second.start(QDir(programDir()).filePath(QStringLiteral("velmora-media")), {"--port", QString::number(m_service.port()), "--config", config()});
        QVERIFY(second.waitForFinished(10'000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAll(), QByteArray());

        // This server takes the port but never answers: the system completes a connection to it,
        // yet waitForFinished() runs no event loop here that could serve it. The third start
        // therefore has to give up by itself within the time allowed.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost));
        QProcess third;
        third.setWorkingDirectory(demoRoot());
        third.start(QDir(programDir()).filePath(QStringLiteral("velmora-media")), {"--port", QString::number(other.serverPort()), "--config", config()});
        QVERIFY(third.waitForFinished(15'000));
        QCOMPARE(third.exitCode(), 1);
        QVERIFY(third.readAllStandardError().contains("held by another program"));
    }

    // Started by the program with a token, the service answers media only below it, and proves
    // it holds the token when asked who it is; a start with another token (another user's
    // program) or none does not take it for its own, though it names the same drive.
    void tokenGuardsTheService_data()
    {
        QTest::addColumn<QByteArray>("secondToken");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("same program") << QByteArray("5eed5eed5eed5eed") << 0;
        QTest::newRow("another user's program") << QByteArray("0ther0ther0ther0") << 1;
        // An empty token here means that the variable is not set at all; withToken() does not
        // insert an empty value.
        QTest::newRow("no token") << QByteArray() << 1;
    }
    void tokenGuardsTheService()
    {
        QFETCH(QByteArray, secondToken);
        QFETCH(int, exitCode);
        const QByteArray token = "5eed5eed5eed5eed";
        // Builds on the environment of the test run, but first removes a token that may already be
        // set there, so that the "no token" row really runs without one.
        const auto withToken = [](const QByteArray &value) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("VELMORA_MEDIA_TOKEN"));
            if (!value.isEmpty())
                environment.insert(QStringLiteral("VELMORA_MEDIA_TOKEN"), QString::fromLatin1(value));
            return environment;
        };
        ServerProcess service;
        service.process().setProcessEnvironment(withToken(token));
        QVERIFY2(service.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config()}, demoRoot()), qPrintable(service.output()));
        // Without the token in front, even an existing video is answered 404, the same as a
        // missing one, so the answer does not reveal that the file is there.
        QCOMPARE(rawRequest(service.address(), service.port(), "HEAD", encodedPath(m_video)).status, 404);
        QCOMPARE(rawRequest(service.address(), service.port(), "HEAD", '/' + token + encodedPath(m_video)).status, 200);
        // Who the service is can be asked without the token. The first line is the program's name,
        // the third the HMAC-SHA256 of the challenge keyed with the token, in hex. A caller with
        // the same token can compute that value and compare, and the token itself is not sent.
        const QList<QByteArray> identity = rawRequest(service.address(), service.port(), "GET", "/?challenge=c4a11e").body.split('\n');
        // value() gives an empty array for a line that is not there, so an answer that is too
        // short fails the comparison instead of reading past the list.
        QCOMPARE(identity.value(0), QByteArray("velmora-media"));
        QCOMPARE(identity.value(2), QMessageAuthenticationCode::hash("c4a11e", token, QCryptographicHash::Sha256).toHex());
        QVERIFY(!identity.join('\n').contains(token));

        QProcess second;
        // Port, drive and configuration are those of the running service; only the token varies
        // between rows, so the exit code depends on it alone.
        second.setProcessEnvironment(withToken(secondToken));
        second.setWorkingDirectory(demoRoot());
        second.start(QDir(programDir()).filePath(QStringLiteral("velmora-media")), {"--port", QString::number(service.port()), "--config", config()});
        QVERIFY(second.waitForFinished(15'000));
        QCOMPARE(second.exitCode(), exitCode);
    }

    // Only a stop signal ends the service with success; a listener that dies on its own (accept
    // fails) ends it with a failure.
    void listenerThatDiesEndsInFailure()
    {
        ServerProcess service;
        // The environment must be set before start(), because a process takes it over when it is
        // launched.
        service.process().setProcessEnvironment(failingListenerEnvironment());
        QVERIFY2(service.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config()}, demoRoot()), qPrintable(service.output()));
        QTcpSocket knock;
        // The service is up and idle until now; this connection gives its listener something to
        // accept. The client can see itself connected even so, as the system completes the
        // handshake before the program accepts.
        knock.connectToHost(service.address(), quint16(service.port()));
        QVERIFY(knock.waitForConnected(5000));
        QVERIFY(service.process().waitForFinished(10'000));
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        // 3 sets this end apart from 1, the code of a start that finds its port taken by something
        // else, and from 0. The check for a normal exit before it rules out a crash.
        QCOMPARE(service.process().exitCode(), 3);
    }

    // A service reading from a host names that host: a second start for the same host leaves
    // quietly, one for another host (or for a drive) does not take it for its own.
    void identityNamesTheHost_data()
    {
        // Data functions run after initTestCase(), so the address and port of m_host are known
        // here.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("same host") << QStringList{"--host", hostAddress(m_host)} << 0;
        QTest::newRow("another host") << QStringList{"--host", QStringLiteral("127.0.0.1:%1").arg(m_host.port() + 1)} << 1;
        QTest::newRow("the drive itself") << QStringList{"--root", demoRoot()} << 1;
    }
    void identityNamesTheHost()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const RawAnswer identity = rawRequest(m_hostService.address(), m_hostService.port(), "GET", "/");
        // Without a challenge the identity has two lines, and the second is the full address of
        // the host's file endpoint. That line is what a second start can tell hosts apart by.
        const QByteArray expected = "velmora-media\nhttp://" + hostAddress(m_host).toUtf8() + "/auth/generic/offline/file\n";
        QCOMPARE(identity.body, expected);
        QProcess second;
        second.start(QDir(programDir()).filePath(QStringLiteral("velmora-media")),
                     QStringList{"--port", QString::number(m_hostService.port()), "--config", config()} + arguments);
        QVERIFY(second.waitForFinished(15'000));
        QCOMPARE(second.exitCode(), exitCode);
        if (exitCode != 0)
            QVERIFY(second.readAllStandardError().contains(QByteArray("serving another content root or host: http://" + hostAddress(m_host).toUtf8())));
    }

    // The host goes away while a player reads: the answer under way is cut off (never passed
    // off as whole), the next ones fail at once, nothing waits, and with the host back the
    // service reads again. A plain file larger than every socket buffer keeps the answer open.
    void hostStoppedMidRead()
    {
        QTemporaryDir dir;
        // 48 MiB, or 50,331,648 bytes. The file is stored unencrypted and must come through
        // unchanged.
        QByteArray large(48 * 1024 * 1024, Qt::Uninitialized);
        // The bytes vary with their position, so lost or shifted data shows in the comparison. The
        // index is a qsizetype because the product reaches about 4 * 10^11, too much for an int.
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = char((i * 7919) >> 8);
        QDir().mkpath(dir.filePath(QStringLiteral("drive/.Tarsel_content/multimediaE")));
        QFile file(dir.filePath(QStringLiteral("drive/.Tarsel_content/multimediaE/large.mp4")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(large);
        file.close();
        // The list ends with --port on purpose: the first start appends 0, the restart the port
        // that was given then.
        const QStringList hostArguments{"--drive", dir.filePath(QStringLiteral("drive")), "--listen", "127.0.0.1", "--port"};
        auto host = std::make_unique<ServerProcess>();
        QVERIFY2(host->start(QStringLiteral("velmora-host"), hostArguments + QStringList{"0"}), qPrintable(host->output()));
        // Kept for the restart, because the service was told this address once and goes on using
        // it.
        const int hostPort = host->port();
        ServerProcess service;
        QVERIFY2(service.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config(), "--host", hostAddress(*host)}),
                 qPrintable(service.output()));

        QTcpSocket player;
        // With a full buffer the socket stops reading from the system, so the data backs up
        // through the service to the host and the answer is still under way when the host is
        // killed.
        player.setReadBufferSize(64 * 1024); // the player reads slowly
        player.connectToHost(service.address(), quint16(service.port()));
        QVERIFY(player.waitForConnected(5000));
        player.write("GET /multimediaE/large.mp4 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray received;
        while (received.size() < 1024 * 1024 && player.waitForReadyRead(5000))
            received += player.read(64 * 1024);
        QVERIFY(received.startsWith("HTTP/1.1 200"));

        // Killed, not asked to stop, so the host gets no chance to finish the answer.
        host->process().kill();
        host->process().waitForFinished(5000);
        QElapsedTimer cutOff;
        cutOff.start();
        // 0 lifts the limit, so what was already on its way can be drained until the service
        // closes the connection. The loop gives up after 30 seconds if it never does.
        player.setReadBufferSize(0);
        while (player.state() == QAbstractSocket::ConnectedState && cutOff.elapsed() < 30'000) {
            player.waitForReadyRead(1000);
            received += player.readAll();
        }
        received += player.readAll();
        QCOMPARE(player.state(), QAbstractSocket::UnconnectedState);
        const qsizetype bodyStart = received.indexOf("\r\n\r\n") + 4;
        QVERIFY2(received.size() - bodyStart < large.size(), "the answer was cut off, not completed");
        // What did arrive must be an exact beginning of the file: no padding and no error text
        // mixed into the media after the cut.
        QCOMPARE(received.mid(bodyStart), large.left(received.size() - bodyStart));

        QElapsedTimer refused;
        refused.start();
        QCOMPARE(rawRequest(service.address(), service.port(), "GET", "/multimediaE/large.mp4", {{"Range", "bytes=0-9"}}).status, 500);
        QVERIFY(refused.elapsed() < 5000);

        host = std::make_unique<ServerProcess>();
        QVERIFY2(host->start(QStringLiteral("velmora-host"), hostArguments + QStringList{QString::number(hostPort)}), qPrintable(host->output()));
        // The service was not restarted, so it has to connect to the new host process by itself.
        const RawAnswer again = rawRequest(service.address(), service.port(), "GET", "/multimediaE/large.mp4", {{"Range", "bytes=1000-1999"}});
        QCOMPARE(again.status, 206);
        QCOMPARE(again.body, large.mid(1000, 1000));
    }

    // GStreamer plays the stream and seeks in it.
    void playerPlaysAndSeeks_data()
    {
        QTest::addColumn<QString>("store");
        QTest::newRow("disk") << "disk";
        QTest::newRow("host") << "host";
    }
    void playerPlaysAndSeeks()
    {
        QFETCH(QString, store);
        QMediaPlayer player;
        QAudioOutput audio;
        player.setAudioOutput(&audio);
        QVideoSink sink;
        player.setVideoSink(&sink);
        int frames = 0;
        // A sink without a window is enough to count decoded frames. Invalid frames, which carry
        // no picture, do not count.
        connect(&sink, &QVideoSink::videoFrameChanged, this, [&frames](const QVideoFrame &frame) { frames += frame.isValid() ? 1 : 0; });
        QString error;
        connect(&player, &QMediaPlayer::errorOccurred, this, [&error](QMediaPlayer::Error, const QString &text) { error = text; });
        player.setSource(QUrl(serviceOf(store).baseUrl() + QString::fromLatin1(encodedPath(m_video))));
        player.play();
        // An error ends the wait as well as five frames do, so a broken stream fails at once with
        // the player's own message instead of after 20 seconds.
        QTRY_VERIFY2_WITH_TIMEOUT(frames >= 5 || !error.isEmpty(), qPrintable(error), 20'000);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 0, 10'000);
        const qint64 target = player.duration() / 2;
        const int before = frames;
        player.setPosition(target);
        // The position alone could change without anything being decoded there, so more than three
        // new frames are asked for too. The 200 ms leave room for a seek that lands a little
        // before the target.
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= target - 200 && frames > before + 3, 20'000);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        player.stop();
    }

private:
    // Any name but "host" means the service on the disk.
    ServerProcess &serviceOf(const QString &store) { return store == QLatin1String("host") ? m_hostService : m_service; }
    static QString hostAddress(const ServerProcess &host) { return QStringLiteral("%1:%2").arg(host.address()).arg(host.port()); }

    // Members are destroyed in reverse order, so m_hostService goes before the m_host it reads
    // from.
    ServerProcess m_service;     // on the demo drive
    ServerProcess m_host;        // velmora-host serving the demo drive
    ServerProcess m_hostService; // reading the demo drive from m_host
    // Relative to the content root, so it serves for both trees and, once encoded, as the request
    // path.
    QString m_video;
    QByteArray m_plain;
};

QTEST_MAIN(TestMediaService)
#include "tst_media_service.moc"
