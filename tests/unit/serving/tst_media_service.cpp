// velmora-media, the local media service, as the program it is over loopback, on the demo drive
// the build makes: what it serves must be exactly the publisher's plain input.
#include "support/ServerProcess.h"

#include <QAudioOutput>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

QString demoRoot() { return QDir(programDir()).filePath(QStringLiteral("demo-content/.Tarsel_content")); }
QString plainRoot() { return QDir(programDir()).filePath(QStringLiteral("../demo-plain/.Tarsel_content")); }
QString config() { return QDir(programDir()).filePath(QStringLiteral("configuration/debug.json")); }

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first video of the demo drive, by its name below the content root.
QString firstVideo()
{
    QDirIterator it(demoRoot() + QStringLiteral("/multimediaE"), {QStringLiteral("*.mp4")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? QDir(demoRoot()).relativeFilePath(it.next()) : QString();
}

QByteArray encodedPath(const QString &name)
{
    QByteArray path;
    for (const QString &segment : name.split(u'/'))
        path += '/' + QUrl::toPercentEncoding(segment);
    return path;
}

} // namespace

class TestMediaService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_video = firstVideo();
        QVERIFY2(!m_video.isEmpty(), "the build makes the demo drive beside the programs");
        m_plain = readFile(plainRoot() + u'/' + m_video);
        QVERIFY(m_plain.size() > 10'000);
        QVERIFY(readFile(demoRoot() + u'/' + m_video).mid(29) != m_plain);
        QVERIFY2(m_service.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config()}, demoRoot()),
                 qPrintable(m_service.output()));
    }

    void readsGiveThePlainBytes_data()
    {
        QTest::addColumn<QByteArray>("range"); // empty: none
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("length"); // -1: to the end
        QTest::newRow("whole") << QByteArray() << 200 << qint64(0) << qint64(-1);
        QTest::newRow("first bytes") << QByteArray("bytes=0-99") << 206 << qint64(0) << qint64(100);
        QTest::newRow("inside a cipher block") << QByteArray("bytes=1001-4100") << 206 << qint64(1001) << qint64(3100);
        QTest::newRow("open range") << QByteArray("bytes=5003-") << 206 << qint64(5003) << qint64(-1);
        QTest::newRow("suffix") << QByteArray("bytes=-777") << 206 << qint64(-777) << qint64(777);
        QTest::newRow("past the end") << QByteArray("bytes=999999999-") << 416 << qint64(0) << qint64(0);
    }
    void readsGiveThePlainBytes()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, length);
        if (first < 0)
            first += m_plain.size();
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!range.isEmpty())
            headers.append({"Range", range});
        const RawAnswer answer = rawRequest(m_service.address(), m_service.port(), "GET", encodedPath(m_video), headers);
        QCOMPARE(answer.status, status);
        if (status != 416)
            QCOMPARE(answer.body, m_plain.mid(first, length));
        if (status == 206)
            QCOMPARE(answer.header("Content-Range"), QStringLiteral("bytes %1-%2/%3").arg(first).arg(first + answer.body.size() - 1).arg(m_plain.size()).toUtf8());
        if (status == 416)
            QCOMPARE(answer.header("Content-Range"), QStringLiteral("bytes */%1").arg(m_plain.size()).toUtf8());
        if (status != 416)
            QCOMPARE(answer.header("Content-Type"), QByteArray("video/mp4"));
    }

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
        QList<QNetworkAccessManager *> players;
        QList<QNetworkReply *> replies;
        const qint64 piece = m_plain.size() / 4;
        for (int p = 0; p < 3; ++p) {
            players << new QNetworkAccessManager(this);
            for (int r = 0; r < 4; ++r) {
                QNetworkRequest request(QUrl(m_service.baseUrl() + QString::fromLatin1(encodedPath(m_video))));
                request.setRawHeader("Range", QStringLiteral("bytes=%1-%2").arg(r * piece).arg(r * piece + piece - 1).toUtf8());
                replies << players.last()->get(request);
            }
        }
        for (int i = 0; i < replies.size(); ++i) {
            if (!replies[i]->isFinished())
                QVERIFY(QSignalSpy(replies[i], &QNetworkReply::finished).wait(10'000));
            QCOMPARE(replies[i]->readAll(), m_plain.mid((i % 4) * piece, piece));
        }
        qDeleteAll(players);
    }

    // Names that would leave the content root get 404, however they are written.
    void hostilePaths_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("missing file") << QByteArray("/multimediaE/none.mp4");
        QTest::newRow("parent segments") << QByteArray("/multimediaE/../../outside.txt");
        QTest::newRow("percent-encoded parent") << QByteArray("/multimediaE/%2e%2e/%2E%2E/outside.txt");
        QTest::newRow("encoded slashes") << QByteArray("/..%2F..%2Foutside.txt");
        QTest::newRow("absolute") << QByteArray("//etc/passwd");
        QTest::newRow("backslash") << QByteArray("/..%5C..%5Coutside.txt");
        QTest::newRow("symbolic link out of the root") << QByteArray("/multimediaE/escape.txt");
        QTest::newRow("a folder") << QByteArray("/multimediaE");
    }
    void hostilePaths()
    {
        QFETCH(QByteArray, target);
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("drive/.Tarsel_content"));
        QDir().mkpath(root + QStringLiteral("/multimediaE"));
        QFile outside(dir.filePath(QStringLiteral("drive/outside.txt")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("secret");
        outside.close();
        QFile::link(outside.fileName(), root + QStringLiteral("/multimediaE/escape.txt"));
        ServerProcess service;
        QVERIFY2(service.start(QStringLiteral("velmora-media"), {"--port", "0", "--config", config()}, root), qPrintable(service.output()));
        const RawAnswer answer = rawRequest(service.address(), service.port(), "GET", target);
        QCOMPARE(answer.status, 404);
        QVERIFY(!answer.body.contains("secret"));
    }

    // The program starts the service before every playback: a second start for the same root
    // leaves quietly; a port held by anything else is reported.
    void secondStartAndHeldPort()
    {
        QProcess second;
        second.setWorkingDirectory(demoRoot());
        second.start(QDir(programDir()).filePath(QStringLiteral("velmora-media")), {"--port", QString::number(m_service.port()), "--config", config()});
        QVERIFY(second.waitForFinished(10'000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAll(), QByteArray());

        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost));
        QProcess third;
        third.setWorkingDirectory(demoRoot());
        third.start(QDir(programDir()).filePath(QStringLiteral("velmora-media")), {"--port", QString::number(other.serverPort()), "--config", config()});
        QVERIFY(third.waitForFinished(15'000));
        QCOMPARE(third.exitCode(), 1);
        QVERIFY(third.readAllStandardError().contains("held by another program"));
    }

    // GStreamer plays the stream and seeks in it.
    void playerPlaysAndSeeks()
    {
        QMediaPlayer player;
        QAudioOutput audio;
        player.setAudioOutput(&audio);
        QVideoSink sink;
        player.setVideoSink(&sink);
        int frames = 0;
        connect(&sink, &QVideoSink::videoFrameChanged, this, [&frames](const QVideoFrame &frame) { frames += frame.isValid() ? 1 : 0; });
        QString error;
        connect(&player, &QMediaPlayer::errorOccurred, this, [&error](QMediaPlayer::Error, const QString &text) { error = text; });
        player.setSource(QUrl(m_service.baseUrl() + QString::fromLatin1(encodedPath(m_video))));
        player.play();
        QTRY_VERIFY2_WITH_TIMEOUT(frames >= 5 || !error.isEmpty(), qPrintable(error), 20'000);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 0, 10'000);
        const qint64 target = player.duration() / 2;
        const int before = frames;
        player.setPosition(target);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() >= target - 200 && frames > before + 3, 20'000);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        player.stop();
    }

private:
    ServerProcess m_service;
    QString m_video;
    QByteArray m_plain;
};

QTEST_MAIN(TestMediaService)
#include "tst_media_service.moc"
