// The shared video player: its playlist handlers, the not-available dialog's answers, the bounded
// online retry, requests that overlap while one waits, and real lessons of the demo drive played
// through velmora-media, the drive's media folder taken away in the middle; and the same lessons
// from a classroom host.
#include "PlayerFixture.h"
#include "StandinSet.h"

#include "config/ConfigReader.h"
#include "config/InstallationSettings.h"
#include "services/database/Database.h"
#include "services/manager/IpManager.h"
#include "services/api/ConnectivityMonitor.h"
#include "services/media/MediaService.h"
#include "state/player/PlayerController.h"
#include "state/router/AppRouter.h"
#include "state/shell/MessageBar.h"
#include "support/ServerProcess.h"
#include "support/TestSupport.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"
#include "util/ServiceLocator.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using PlayerFixture::lessons;
using PlayerFixture::maths;
using PlayerFixture::records;
using PlayerFixture::videoLessons;
using TestSupport::Sandbox;
using Records = QList<std::pair<QString, qint64>>;

namespace {

PlayerController &player() { return sl().get<PlayerController>(); }

// A screen is shown: the player's failures then ask the pupil (without one they are only logged).
void showScreen() { sl().get<AppRouter>().push(Route::Subject); }

QStringList namesOf(const Records &records)
{
    QStringList names;
    for (const auto &record : records)
        names << record.first;
    return names;
}

// Lessons whose online links are the video host stand-in's "v0", "v1"…, the stand-in answering
// for `slowVideo` only after a while; the media service cannot serve them (the drive is empty).
QList<Content> onlineLessons(Sandbox &sandbox, Standins::StandinSet &standins, const QString &slowVideo)
{
    Standins::Fault slow;
    slow.path = QStringLiteral("/videos/") + slowVideo;
    slow.delayMs = 1500;
    standins.video().addFault(slow);
    sandbox.useAssetFolderWithConfig({});
    sandbox.writeFile(QStringLiteral("assetroot/configuration/installation.json"),
                      QStringLiteral(R"({"vimeo_api_base_url": "%1"})").arg(standins.video().baseUrl()).toUtf8());
    InstallationSettings::resetForTesting();
    Config config;
    config.personalAccessTokenVimeo = QStringLiteral("video-token");
    ConfigReader::setConfigForTesting(config);
    PlayerFixture::emptyDrive(sandbox);
    QList<Content> list = lessons(2);
    for (int i = 0; i < list.size(); ++i) {
        standins.video().addVideo(QStringLiteral("v%1").arg(i), QFINDTESTDATA("PlayerFixture.cpp"));
        list[i].onlineLink = QStringLiteral("https://vimeo.com/v%1").arg(i);
    }
    return list;
}

// The address of a stored file on the media service the program started: the loopback address
// by number, then this run's token, which no other user knows.
QString servedAt(const QString &name)
{
    const QString service = MediaService::localServiceAddress();
    const QUrl url(service);
    if (url.host() != QLatin1String("127.0.0.1") || url.path().size() < 32)
        return QStringLiteral("not the loopback address with a token: ") + service;
    return service + name;
}

// A tap on the video tile of `items[index]` of a page of maths' video lessons.
QCoro::Task<> tap(const QList<Content> &items, int index, bool withPlayList)
{
    return player().tapVideo(items, index, videoLessons(), maths(), withPlayList);
}

// A classroom PC without the drive: velmora-host serves the demo drive copy on a loopback address
// of its own, and this PC, in serverclient mode with no content folder, takes its lessons from there.
struct Classroom {
    std::unique_ptr<ServerProcess> host;
    QStringList arguments;

    bool start(const QString &root)
    {
        Config config = ConfigReader::config();
        config.appType = AppType::serverclient;
        ConfigReader::setConfigForTesting(config);
        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = QString()}));
        const QString address = QStringLiteral("127.%1.%2.%3")
                                    .arg(QRandomGenerator::global()->bounded(1, 250))
                                    .arg(QRandomGenerator::global()->bounded(1, 250))
                                    .arg(QRandomGenerator::global()->bounded(2, 250));
        arguments = QStringList{QStringLiteral("--drive"), QFileInfo(root).path(), QStringLiteral("--listen"), address,
                                QStringLiteral("--port"), QString::number(IpManager::kPort)};
        return restart() && TestSupport::wait(IpManager::validateIpAddress(address));
    }
    // The host comes back after it went away.
    bool restart()
    {
        host = std::make_unique<ServerProcess>();
        return host->start(QStringLiteral("velmora-host"), arguments);
    }
};

} // namespace

class TestPlayerController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MediaService::abortDecryptionService(); }

    // A lesson played to its end: recorded, then the next entry follows when autoplay is on;
    // whatever stays loaded is recorded again from its own start mark when the player closes.
    void completionAndClose_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("autoplay");
        QTest::addColumn<int>("indexAfter");
        QTest::addColumn<Records>("afterCompletion");
        QTest::addColumn<Records>("afterClose");
        QTest::newRow("next entry follows") << 0 << true << 1 << Records{{"L0", 3000}} << Records{{"L0", 3000}, {"L1", 2000}};
        QTest::newRow("last entry stays") << 2 << true << 2 << Records{} << Records{{"L2", 5000}};
        // The finished lesson stays loaded and is not counted again from the same start mark.
        QTest::newRow("autoplay off") << 0 << false << 0 << Records{{"L0", 3000}} << Records{{"L0", 3000}};
    }
    void completionAndClose()
    {
        QFETCH(int, index);
        QFETCH(bool, autoplay);
        QFETCH(int, indexAfter);
        QFETCH(Records, afterCompletion);
        QFETCH(Records, afterClose);
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        PlayerFixture::emptyDrive(sandbox);
        player().setAutoplay(autoplay);

        TestSupport::wait(player().playWithPlayList(videoLessons(), lessons(3), index, maths()));
        QCOMPARE(player().playList().size(), 3);
        QCOMPARE(player().playContentName(), QStringLiteral("L%1").arg(index));
        const qint64 started = player().timeSpent();
        clock.advance(3000);
        TestSupport::wait(player().onCompletion(true, videoLessons(), maths()));
        QCOMPARE(player().currentPlayIndex(), indexAfter);
        QCOMPARE(player().playContentName(), QStringLiteral("L%1").arg(indexAfter));
        QCOMPARE(records(), afterCompletion);
        if (indexAfter == index)
            QCOMPARE(player().timeSpent(), started);
        // A false value is no completion.
        TestSupport::wait(player().onCompletion(false, videoLessons(), maths()));
        QCOMPARE(records(), afterCompletion);

        clock.advance(2000);
        TestSupport::wait(player().closePlayer(videoLessons(), maths()));
        QVERIFY(!player().hasContent());
        QVERIFY(!player().player());
        QCOMPARE(records(), afterClose);
    }

    // An entry that cannot be opened (its file is missing, so the playlist holds a placeholder)
    // brings up the not-available dialog; its answers.
    void notAvailableAnswers_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("loaded"); // "" when the player closes
        QTest::addColumn<QString>("message");
        QTest::newRow("play next") << 0 << int(PlayerController::PlayNext) << "L1" << "";
        QTest::newRow("play next on the last entry") << 2 << int(PlayerController::PlayNext) << "" << PlayerController::kNoMediaLeft;
        QTest::newRow("closed") << 1 << int(PlayerController::Dismissed) << "" << "";
        QTest::newRow("play online without a connection") << 1 << int(PlayerController::PlayOnline) << "" << Bilingual::noInternetToPlay();
    }
    void notAvailableAnswers()
    {
        QFETCH(int, index);
        QFETCH(int, answer);
        QFETCH(QString, loaded);
        QFETCH(QString, message);
        Sandbox sandbox;
        sl().registerLazySingleton<ConnectivityMonitor>([] { return std::make_unique<ManualConnectivityMonitor>(QStringList{QStringLiteral("none")}); });
        PlayerFixture::emptyDrive(sandbox);
        showScreen();

        TestSupport::wait(player().playWithPlayList(videoLessons(), lessons(3), index, maths()));
        QVERIFY(player().playList().at(index).resource.isEmpty());
        QTRY_VERIFY(player().notAvailableShown());
        QCOMPARE(player().notAvailableFailure(), PlayerController::FailedToOpen);
        player().answerNotAvailable(answer);
        QTRY_COMPARE(player().playContentName(), loaded);
        QCOMPARE(player().notAvailableFailure(), loaded.isEmpty() ? PlayerController::NoFailure : PlayerController::FailedToOpen);
        QCOMPARE(player().hasContent(), !loaded.isEmpty());
        QCOMPARE(bool(player().player()), !loaded.isEmpty());
        QCOMPARE(sl().get<MessageBar>().lastMessage(), message);
        if (!loaded.isEmpty()) {
            QCOMPARE(player().currentPlayIndex(), index + 1);
            // The next entry is a placeholder too: the dialog asks again.
            QTRY_VERIFY(player().notAvailableShown());
            player().answerNotAvailable(PlayerController::Dismissed);
            QTRY_VERIFY(!player().hasContent());
        }
        // Nothing was watched: the dialog's ways out record nothing.
        QCOMPARE(records(), Records{});
    }

    // Online, an item that fails to open is tried once more from its online link; failing again
    // closes the player with the unplayable message instead of trying for ever.
    void onlineRetryIsBounded()
    {
        Sandbox sandbox;
        Config config;
        config.appType = AppType::online;
        ConfigReader::setConfigForTesting(config);
        sl().registerLazySingleton<ConnectivityMonitor>([] { return std::make_unique<ManualConnectivityMonitor>(); });
        PlayerFixture::emptyDrive(sandbox);
        showScreen();
        // An address where nothing answers.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();

        Content lesson = lessons(1).first();
        lesson.onlineLink = QStringLiteral("http://127.0.0.1:%1/lesson.mp4").arg(port);
        TestSupport::wait(player().play(lesson, videoLessons(), maths()));
        QCOMPARE(player().openedResource(), lesson.onlineLink);
        QTRY_VERIFY_WITH_TIMEOUT(!player().hasContent(), 20000);
        QCOMPARE(sl().get<MessageBar>().lastMessage(), MediaService::kUnplayable);
        QVERIFY(!player().notAvailableShown());
        // Played once and retried once: the record of the item is taken when the next plays or
        // the player closes, and it closed by failure, so there is none.
        QCOMPARE(records(), Records{});
    }

    // One play at a time: a request that waited (for the media service, or on a classroom PC for
    // the host's look-ups) goes on only when no later request (another tap, the page closing)
    // came meanwhile; the lesson on the screen plays on during the wait and is recorded once,
    // whatever overlaps. A tap on that lesson during the wait keeps it (the last tap decides).
    // Real lessons through velmora-media, from the drive or from velmora-host.
    void overlappingRequests_data()
    {
        QTest::addColumn<bool>("fromHost");     // a classroom PC: each entry is looked up on the host
        QTest::addColumn<bool>("withPlayList"); // the page plays its items as a playlist
        QTest::addColumn<QString>("overlap");   // during the wait for L1: "tap L2", "tap L0", "close"
        QTest::addColumn<QString>("loaded");    // "" when the player stays closed
        QTest::addColumn<QStringList>("recordedAfterClose");
        QTest::newRow("two taps during the media-service wait, playlist") << false << true << "tap L2" << "L2" << QStringList{"L0", "L2"};
        QTest::newRow("two taps during the media-service wait, one item") << false << false << "tap L2" << "L2" << QStringList{"L0", "L2"};
        QTest::newRow("close during the media-service wait, playlist") << false << true << "close" << "" << QStringList{"L0"};
        QTest::newRow("close during the media-service wait, one item") << false << false << "close" << "" << QStringList{"L0"};
        QTest::newRow("tap on the playing lesson during the media-service wait") << false << true << "tap L0" << "L0" << QStringList{"L0"};
        QTest::newRow("a tap during a host look-up") << true << true << "tap L2" << "L2" << QStringList{"L0", "L2"};
        QTest::newRow("close during a host look-up") << true << true << "close" << "" << QStringList{"L0"};
        QTest::newRow("tap on the playing lesson during a host look-up") << true << true << "tap L0" << "L0" << QStringList{"L0"};
    }
    void overlappingRequests()
    {
        QFETCH(bool, fromHost);
        QFETCH(bool, withPlayList);
        QFETCH(QString, overlap);
        QFETCH(QString, loaded);
        QFETCH(QStringList, recordedAfterClose);
        Sandbox sandbox;
        const QString root = PlayerFixture::demoDriveCopy(sandbox);
        QVERIFY2(!root.isEmpty(), "the build makes the demo drive beside the programs");
        Classroom classroom;
        if (fromHost)
            QVERIFY2(classroom.start(root), qPrintable(classroom.host->output()));
        showScreen();
        const QList<Content> items = lessons(3);
        TestSupport::wait(tap(items, 0, withPlayList));
        QCOMPARE(player().playContentName(), QStringLiteral("L0"));
        QVERIFY(records().isEmpty());

        auto first = tap(items, 1, withPlayList);
        if (overlap == QLatin1String("close"))
            TestSupport::wait(player().closePlayer(videoLessons(), maths()));
        else
            TestSupport::wait(tap(items, overlap.back().digitValue(), withPlayList));
        TestSupport::wait(std::move(first));

        QCOMPARE(player().playContentName(), loaded);
        QCOMPARE(bool(player().player()), !loaded.isEmpty());
        if (!loaded.isEmpty()) {
            const QString file = QStringLiteral("multimediaE/lesson_%1.mp4").arg(loaded.back().digitValue() + 1);
            QCOMPARE(player().openedResource(), servedAt(file));
        }
        // Nothing was recorded but the lesson the playing one gave way to.
        const QStringList recorded = loaded == QLatin1String("L0") ? QStringList{} : QStringList{"L0"};
        QTRY_COMPARE(namesOf(records()), recorded);
        TestSupport::wait(player().closePlayer(videoLessons(), maths()));
        QTRY_COMPARE(namesOf(records()), recordedAfterClose);
    }

    // The same while the video host is asked for an item's online address: an answer that comes
    // after the page closed, or after another item was played, is dropped: the closed player is
    // not made again, the later item keeps playing.
    void lateVideoHostAnswersAreDropped_data()
    {
        QTest::addColumn<bool>("closeDuringWait");
        QTest::addColumn<QString>("slowVideo"); // the video the stand-in answers late
        QTest::newRow("online attempt, page closed meanwhile") << true << "v1";
        QTest::newRow("play, another item played meanwhile") << false << "v0";
    }
    void lateVideoHostAnswersAreDropped()
    {
        QFETCH(bool, closeDuringWait);
        QFETCH(QString, slowVideo);
        Sandbox sandbox;
        Standins::StandinOptions options;
        options.driveFolder = Standins::fixtureDrive();
        options.videoAccessToken = QStringLiteral("video-token");
        Standins::StandinSet standins(options);
        QVERIFY(standins.start(Standins::StandinKind::video));
        sl().registerLazySingleton<ConnectivityMonitor>([] { return std::make_unique<ManualConnectivityMonitor>(); });
        const QList<Content> items = onlineLessons(sandbox, standins, slowVideo);
        showScreen();

        if (closeDuringWait) {
            // L1 loads from its online link (no file on the drive); its online attempt (as the
            // not-available dialog's "Play Online" makes it) waits for the host.
            TestSupport::wait(player().play(items[1], videoLessons(), maths()));
            QVERIFY(player().player());
            auto online = player().playOnline();
            TestSupport::wait(player().closePlayer(videoLessons(), maths()));
            TestSupport::wait(std::move(online));
            QVERIFY(!player().player());
            QVERIFY(!player().hasContent());
        } else {
            auto slow = player().play(items[0], videoLessons(), maths());
            TestSupport::wait(player().play(items[1], videoLessons(), maths()));
            const QString secondAddress = player().openedResource();
            QVERIFY2(secondAddress.contains(QLatin1String("v1")), qPrintable(secondAddress));
            TestSupport::wait(std::move(slow));
            QCOMPARE(player().playContentName(), QStringLiteral("L1"));
            QCOMPARE(player().openedResource(), secondAddress);
        }
    }

    // Real lessons of the demo drive through velmora-media, from the drive or, on a classroom PC
    // without the drive, read from velmora-host: play, seek, the speed; then their source goes away
    // mid-play (the drive's media folder is taken away, the host stops): it is a lost stream, the
    // time watched is recorded, the dialog comes up, nothing hangs; with the source back the
    // lessons play again.
    void lessonsAndTheirSourceGoingAway_data()
    {
        QTest::addColumn<bool>("fromHost");
        QTest::newRow("drive taken away") << false;
        QTest::newRow("host going away") << true;
    }
    void lessonsAndTheirSourceGoingAway()
    {
        QFETCH(bool, fromHost);
        Sandbox sandbox;
        const QString root = PlayerFixture::demoDriveCopy(sandbox);
        QVERIFY2(!root.isEmpty(), "the build makes the demo drive beside the programs");
        Classroom classroom;
        if (fromHost)
            QVERIFY2(classroom.start(root), qPrintable(classroom.host->output()));
        showScreen();

        TestSupport::wait(player().playWithPlayList(videoLessons(), lessons(3), 0, maths()));
        QCOMPARE(player().openedResource(), servedAt(QStringLiteral("multimediaE/lesson_1.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(player().playing() && player().position() > 300, 15000);
        QCOMPARE(player().playbackRate(), 1.0);
        player().setRate(1.5);
        QTRY_COMPARE(player().playbackRate(), 1.5);
        player().seek(0);
        QTRY_VERIFY(player().position() < 1000);
        QVERIFY(!player().notAvailableShown());

        if (fromHost)
            classroom.host.reset();
        else
            QVERIFY(QDir(root).rename(QStringLiteral("multimediaE"), QStringLiteral("multimediaE.away")));
        QTRY_VERIFY_WITH_TIMEOUT(player().notAvailableShown(), 40000);
        QCOMPARE(player().notAvailableFailure(), PlayerController::StreamLost);
        const Records watched = records();
        QVERIFY(!watched.isEmpty());
        QCOMPARE(watched.first().first, QStringLiteral("L0"));
        QVERIFY(watched.first().second > 0);
        player().answerNotAvailable(PlayerController::Dismissed);
        QTRY_VERIFY(!player().hasContent());

        if (fromHost)
            QVERIFY2(classroom.restart(), qPrintable(classroom.host->output()));
        else
            QVERIFY(QDir(root).rename(QStringLiteral("multimediaE.away"), QStringLiteral("multimediaE")));
        TestSupport::wait(player().playWithPlayList(videoLessons(), lessons(3), 1, maths()));
        QCOMPARE(player().openedResource(), servedAt(QStringLiteral("multimediaE/lesson_2.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(player().playing() && player().position() > 300, 15000);
        TestSupport::wait(player().closePlayer(videoLessons(), maths()));
        QVERIFY(!player().player());
        QCOMPARE(records().last().first, QStringLiteral("L1"));
        QVERIFY(records().last().second > 0);
    }

    // The service's port held by something that is not our media service for this drive: it is
    // never taken for it. A service of our own starts on a free port, the lessons play from
    // there, and whatever holds the port is not asked for them.
    void portHeldByAnotherIsNotTakenForTheService_data()
    {
        QTest::addColumn<bool>("sameProgram");
        QTest::addColumn<bool>("sameDrive");
        QTest::newRow("another program") << false << false;
        QTest::newRow("velmora-media for another drive") << true << false;
        // Another user's service names this very drive, but holds no token of this program's.
        QTest::newRow("velmora-media of another user, this drive") << true << true;
    }
    void portHeldByAnotherIsNotTakenForTheService()
    {
        QFETCH(bool, sameProgram);
        QFETCH(bool, sameDrive);
        Sandbox sandbox;
        const QString root = PlayerFixture::demoDriveCopy(sandbox);
        QVERIFY2(!root.isEmpty(), "the build makes the demo drive beside the programs");
        const auto usualPort = qScopeGuard([] { MediaService::setServicePortForTesting(5757); });

        QTcpServer stranger;
        QStringList asked;
        ServerProcess otherDrive;
        int heldPort = 0;
        if (sameProgram) {
            QDir().mkpath(sandbox.path(QStringLiteral("other/.Tarsel_content")));
            const QString served = sameDrive ? MediaService::contentRoot() : sandbox.path(QStringLiteral("other/.Tarsel_content"));
            QVERIFY2(otherDrive.start(QStringLiteral("velmora-media"), {QStringLiteral("--root"), served, QStringLiteral("--port"), QStringLiteral("0")}),
                     qPrintable(otherDrive.output()));
            heldPort = otherDrive.port();
        } else {
            QVERIFY(stranger.listen(QHostAddress::LocalHost, 0));
            connect(&stranger, &QTcpServer::newConnection, this, [&] {
                while (QTcpSocket *socket = stranger.nextPendingConnection()) {
                    connect(socket, &QTcpSocket::readyRead, socket, [&asked, socket] {
                        asked << QString::fromLatin1(socket->readAll().split('\n').first());
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 6\r\n\r\nhello\n");
                    });
                }
            });
            heldPort = stranger.serverPort();
        }
        MediaService::setServicePortForTesting(heldPort);
        showScreen();

        TestSupport::wait(player().playWithPlayList(videoLessons(), lessons(3), 0, maths()));
        const QUrl opened(player().openedResource());
        QVERIFY2(opened.path().endsWith(QLatin1String("/multimediaE/lesson_1.mp4")), qPrintable(opened.toString()));
        QVERIFY2(opened.port() > 0 && opened.port() != heldPort, qPrintable(opened.toString()));
        QTRY_VERIFY_WITH_TIMEOUT(player().playing() && player().position() > 300, 15000);
        QVERIFY(!player().notAvailableShown());
        QVERIFY2(asked.filter(QStringLiteral("lesson")).isEmpty(), qPrintable(asked.join(u'\n')));
        TestSupport::wait(player().closePlayer(videoLessons(), maths()));
    }
};

QTEST_MAIN(TestPlayerController)
#include "tst_player_controller.moc"
