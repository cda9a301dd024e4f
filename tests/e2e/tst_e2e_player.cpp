// A pupil watches lessons on the real program over the demo drive, on a virtual display so the
// video frames show: the subject page, chapters, a lesson through velmora-media, seeking, the
// speed dialog, full screen, autoplay to the next lesson, a tab change; then the same from an
// extra strip on the STEM page, left with Escape while the lesson plays; and one of the drive's
// own audio books (in the media format) from its shelf. Every viewing leaves a usage record with
// its time in the store.
#include "support/AppDriver.h"
#include "support/StoreOf.h"
#include "support/VirtualDisplay.h"

#include "models/LocalReport.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

namespace {

void seedPupil(const AppDriver &app)
{
    const User pupil = User{}.copyWith({.id = QStringLiteral("N1_Asha_7"),
                                        .fullName = QStringLiteral("Asha Verma"),
                                        .boardID = QStringLiteral("cbse"),
                                        .classID = QStringLiteral("7"),
                                        .language = QStringLiteral("english"),
                                        .studentName = QStringLiteral("Asha Verma")});
    withStoreOf(app, [&] {
        Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
    });
}

QList<LocalReport> usageOf(const AppDriver &app)
{
    QList<LocalReport> reports;
    withStoreOf(app, [&] { reports = Database::getBox<LocalReport>(Boxes::contentReport).values(); });
    return reports;
}

// Waits until the position line shows the lesson moving and a second more for its frames.
bool waitPlaying(AppDriver &app, const QString &positionText)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        const QString text = app.property(positionText, QStringLiteral("text")).toString();
        if (!text.isEmpty() && !text.startsWith(QLatin1String("0:00 ")) && !text.endsWith(QLatin1String("/ 0:00"))) {
            QTest::qWait(1000);
            return true;
        }
        QTest::qWait(200);
    }
    return false;
}

// Whether anything accepts connections on the media service's port.
bool serviceAnswers()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, 5757);
    return socket.waitForConnected(500);
}

} // namespace

class TestE2EPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_display.start(), "Xvfb starts a virtual display"); }

    void lessonsOfASubject()
    {
        AppDriver app;
        seedPupil(app);
        QVERIFY2(app.start(m_display.appOptions()), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("subjectTile_maths")));
        QVERIFY(app.click(QStringLiteral("subjectTile_maths")));
        QVERIFY(app.waitRoute(QStringLiteral("/subject")));
        QVERIFY(app.waitShown(QStringLiteral("tab_video_lessons")));
        QVERIFY(app.isShown(QStringLiteral("tab_practice")));
        // Tabs in tab order: video lessons, practice, notes, books…
        QVERIFY(app.property(QStringLiteral("tab_video_lessons"), QStringLiteral("x")).toDouble()
                < app.property(QStringLiteral("tab_practice"), QStringLiteral("x")).toDouble());
        QVERIFY(app.property(QStringLiteral("tab_practice"), QStringLiteral("x")).toDouble()
                < app.property(QStringLiteral("tab_books_notes"), QStringLiteral("x")).toDouble());
        QVERIFY(app.waitShown(QStringLiteral("chapter_2")));
        QVERIFY(app.waitShown(QStringLiteral("contentTile_1")));
        QTest::qWait(800);
        app.screenshot(QStringLiteral("subject-1366x768"));

        // The second chapter, then its first lesson.
        QVERIFY(app.click(QStringLiteral("chapter_1")));
        QVERIFY(app.waitProperty(QStringLiteral("chapter_1"), QStringLiteral("picked"), true));
        // The tiles of the picked chapter replace the earlier ones on the next frame.
        QTest::qWait(500);
        QVERIFY(app.click(QStringLiteral("contentTile_0")));
        QVERIFY(app.waitShown(QStringLiteral("inlineVideo")));
        if (!app.waitProperty(QStringLiteral("contentTile_0"), QStringLiteral("playing"), true)) {
            QFile log(AppDriver::artifactsDir() + QStringLiteral("/player-failure.log"));
            if (log.open(QIODevice::WriteOnly))
                log.write(app.log().toUtf8());
            QFAIL("the lesson did not start");
        }
        QVERIFY2(waitPlaying(app, QStringLiteral("positionText")), qPrintable(app.log()));
        app.screenshot(QStringLiteral("player-normal-1366x768"));
        QVERIFY(app.resize(1920, 1080));
        QTest::qWait(800);
        app.screenshot(QStringLiteral("player-normal-1920x1080"));

        // Seek by a click in the middle of the position bar.
        QVERIFY(app.click(QStringLiteral("seekBar")));
        QTest::qWait(500);

        // A faster speed is taken by the player: the dialog opened again marks it.
        QVERIFY(app.click(QStringLiteral("speedButton")));
        QVERIFY(app.waitShown(QStringLiteral("speedDialog")));
        QVERIFY(app.waitProperty(QStringLiteral("speed_1.0"), QStringLiteral("current"), true));
        QTest::qWait(700);
        app.screenshot(QStringLiteral("player-speed-dialog"));
        QVERIFY(app.click(QStringLiteral("speed_1.5")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("speedDialog")), 5000);
        QTest::qWait(300);
        QVERIFY(app.click(QStringLiteral("speedButton")));
        QVERIFY(app.waitShown(QStringLiteral("speedDialog")));
        QVERIFY(app.waitProperty(QStringLiteral("speed_1.5"), QStringLiteral("current"), true));
        QVERIFY(!app.property(QStringLiteral("speed_1.0"), QStringLiteral("current")).toBool());
        QVERIFY(app.click(QStringLiteral("speed_1.0")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("speedDialog")), 5000);
        QTest::qWait(300);

        QVERIFY(app.click(QStringLiteral("fullScreenButton")));
        QVERIFY(app.waitShown(QStringLiteral("fullScreenPlayer")));
        QTest::qWait(1200);
        app.screenshot(QStringLiteral("player-fullscreen"));
        QVERIFY(app.click(QStringLiteral("fullScreenExit")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("fullScreenPlayer")), 5000);

        // The lesson plays to its end and the next one follows.
        QVERIFY2(app.waitProperty(QStringLiteral("contentTile_1"), QStringLiteral("playing"), true, 30000), qPrintable(app.log()));
        QTest::qWait(1000);
        app.screenshot(QStringLiteral("player-autoplay-next"));

        // Another tab closes the player.
        QVERIFY(app.click(QStringLiteral("tab_practice")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("inlineVideo")), 5000);
        QVERIFY(app.waitShown(QStringLiteral("contentTile_0")));
        QTest::qWait(500);
        app.screenshot(QStringLiteral("subject-practice-tab"));
        app.stop();

        const QList<LocalReport> usage = usageOf(app);
        QCOMPARE(usage.size(), 2);
        for (const LocalReport &report : usage) {
            QCOMPARE(report.categoryID, QStringLiteral("video_lessons"));
            QCOMPARE(report.subjectID, QStringLiteral("maths"));
            QVERIFY2(report.time > 500, qPrintable(report.contentName));
        }
    }

    void activityVideosOfAnExtraStrip()
    {
        AppDriver app;
        seedPupil(app);
        QVERIFY2(app.start(m_display.appOptions()), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("extraTile_activity_videos_maths")));
        // The strip lies below the edge of a 768-pixel window: a taller window shows it.
        QVERIFY(app.resize(1366, 1500));
        QTest::qWait(800);
        QVERIFY(app.click(QStringLiteral("extraTile_activity_videos_maths")));
        QVERIFY(app.waitRoute(QStringLiteral("/stem")));
        QVERIFY(app.resize(1366, 768));
        QVERIFY(app.waitShown(QStringLiteral("contentTile_0")));
        QTest::qWait(800);
        app.screenshot(QStringLiteral("stem-1366x768"));
        QVERIFY(app.click(QStringLiteral("contentTile_0")));
        QVERIFY(app.waitShown(QStringLiteral("inlineVideo")));
        QVERIFY2(waitPlaying(app, QStringLiteral("positionText")), qPrintable(app.log()));
        app.screenshot(QStringLiteral("stem-player-1366x768"));
        QVERIFY(app.resize(1920, 1080));
        QTest::qWait(800);
        app.screenshot(QStringLiteral("stem-player-1920x1080"));
        // Escape leaves the page with the lesson still playing: the lesson stops with its page
        // and its time is kept.
        QVERIFY(app.send({{"cmd", "key"}, {"key", "Escape"}}).value(QStringLiteral("ok")).toBool());
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("inlineVideo")), 5000);
        app.stop();

        const QList<LocalReport> usage = usageOf(app);
        QCOMPARE(usage.size(), 1);
        QCOMPARE(usage.first().categoryID, QStringLiteral("activity_videos"));
        QVERIFY(usage.first().time > 1000);
    }

    // One of the demo drive's own audio books, as every pupil meets it: from its shelf on the
    // dashboard, through the STEM page, it plays (the publishing tool wrote it in the media
    // format, which the media service decrypts) and its position moves on.
    void audioBookOfTheDemoDrive()
    {
        AppDriver app;
        seedPupil(app);
        QVERIFY2(app.start(m_display.appOptions()), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("extraTile_audio_books_english")));
        QVERIFY(app.resize(1366, 1500)); // the shelves lie below the edge of a 768-pixel window
        QTest::qWait(800);
        QVERIFY(app.click(QStringLiteral("extraTile_audio_books_english")));
        QVERIFY(app.arrive(QStringLiteral("/stem")));
        QVERIFY(app.resize(1366, 768));
        QVERIFY(app.waitShown(QStringLiteral("contentTile_0")));
        QVERIFY(app.click(QStringLiteral("contentTile_0")));
        QVERIFY2(app.arrive(QStringLiteral("/audio")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("playPauseButton")));
        QTRY_VERIFY2_WITH_TIMEOUT(app.property(QStringLiteral("positionText"), QStringLiteral("text")).toString() >= QStringLiteral("00:02"),
                                  qPrintable(app.state(QStringLiteral("AudioCubit")) + u'\n' + app.log().right(3000)), 20000);
        QVERIFY(app.property(QStringLiteral("durationText"), QStringLiteral("text")).toString() > QStringLiteral("00:05"));
        QVERIFY(!app.isShown(QStringLiteral("audioFailure")));
        app.screenshot(QStringLiteral("audio-demo-book-1366x768"));
        QVERIFY(app.resize(1920, 1080));
        QTest::qWait(800);
        app.screenshot(QStringLiteral("audio-demo-book-1920x1080"));
        QVERIFY(app.resize(1366, 768));
        QVERIFY(app.send({{"cmd", "key"}, {"key", "Escape"}}).value(QStringLiteral("ok")).toBool());
        QVERIFY(app.arrive(QStringLiteral("/stem")));
        QVERIFY(app.send({{"cmd", "key"}, {"key", "Escape"}}).value(QStringLiteral("ok")).toBool());
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));
        app.stop();

        const QList<LocalReport> usage = usageOf(app);
        QCOMPARE(usage.size(), 1);
        QCOMPARE(usage.first().categoryID, QStringLiteral("audio_books"));
        QCOMPARE(usage.first().contentType, QStringLiteral("audio"));
        QVERIFY(usage.first().time > 2000);
    }

    // A program that dies mid-lesson takes its media service with it: a service left behind would
    // hold the port with this drive, and the next start on another drive could not play.
    void mediaServiceEndsWithAKilledProgram()
    {
        AppDriver app;
        seedPupil(app);
        QVERIFY2(app.start(m_display.appOptions()), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.click(QStringLiteral("subjectTile_maths")));
        QVERIFY(app.waitShown(QStringLiteral("contentTile_0")));
        QVERIFY(app.click(QStringLiteral("contentTile_0")));
        QVERIFY2(waitPlaying(app, QStringLiteral("positionText")), qPrintable(app.log()));
        QVERIFY(serviceAnswers());
        app.kill();
        QTRY_VERIFY_WITH_TIMEOUT(!serviceAnswers(), 5000);
    }

private:
    VirtualDisplay m_display;
};

QTEST_MAIN(TestE2EPlayer)
#include "tst_e2e_player.moc"
