// A classroom: velmora-host serves the demo drive from the host PC, and a pupil's PC without the
// drive (serverclient) is given the host's address, registers a pupil, onboards, sees the
// dashboard a PC with the drive shows, plays a lesson read from the host through velmora-media
// (on a virtual display so the frames show), reads a book copied from the host and opens a
// simulation served by the host.
#include "support/AppDriver.h"
#include "support/ServerProcess.h"
#include "support/StoreOf.h"
#include "support/VirtualDisplay.h"

#include "models/LocalReport.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QDir>
#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

QJsonObject shipped(const QString &file)
{
    QFile in(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(file));
    in.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(in.readAll()).object();
}

// The demo installation as a classroom PC: serverclient, and no content folder of its own, so
// whatever it shows comes from the host.
AppDriver::Options classroomPc(AppDriver::Options options)
{
    QJsonObject config = shipped(QStringLiteral("configuration/debug.json"));
    config.insert(QStringLiteral("type"), QStringLiteral("serverclient"));
    options.config = QJsonDocument(config).toJson();
    QJsonObject identity = shipped(QStringLiteral("configuration/provisioning.json"));
    identity.remove(QStringLiteral("offlineContentPath"));
    identity.insert(QStringLiteral("appTypeName"), QStringLiteral("serverclient"));
    options.provisioning = QJsonDocument(identity).toJson();
    return options;
}

// A loopback address of this test's own, so its host can have the fixed port 5500.
QString freshLoopbackAddress()
{
    auto *random = QRandomGenerator::global();
    return QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 250)).arg(random->bounded(1, 250)).arg(random->bounded(2, 250));
}

AppDriver::Options onDisplay(const VirtualDisplay &display)
{
    AppDriver::Options options = display.appOptions();
    // The selection screens load their options on every report of a connection.
    options.extraEnvironment.insert(QStringLiteral("VELMORA_CONNECTIVITY"), QStringLiteral("online"));
    return options;
}

// Waits until the position line shows the lesson moving and a second more for its frames.
bool waitPlaying(AppDriver &app)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        const QString text = app.property(QStringLiteral("positionText"), QStringLiteral("text")).toString();
        if (!text.isEmpty() && !text.startsWith(QLatin1String("0:00 ")) && !text.endsWith(QLatin1String("/ 0:00"))) {
            QTest::qWait(1000);
            return true;
        }
        QTest::qWait(200);
    }
    return false;
}

// The subjects the dashboard shows, among every subject the demo drive has.
QStringList subjectsShown(AppDriver &app)
{
    QStringList shown;
    for (const char *id : {"maths", "science", "english", "social_science", "physics", "chemistry", "biology", "accountancy",
                           "business_studies", "economics", "history", "political_science", "geography"}) {
        if (app.isShown(QStringLiteral("subjectTile_") + QLatin1String(id)))
            shown << QLatin1String(id);
    }
    return shown;
}

// Whether each shown subject tile's picture is a file in the pupil's local data (the profile, not
// the drive the host serves from its program folder): "" when so, else the first tile whose
// picture is missing or elsewhere.
QString tileWithoutPicture(AppDriver &app, const QStringList &shown)
{
    for (const QString &id : shown) {
        const QString icon = app.property(QStringLiteral("subjectTile_") + id, QStringLiteral("icon")).toString();
        if (!icon.startsWith(app.profileDir() + u'/') || icon.startsWith(app.assetDir() + u'/') || !QFileInfo(icon).isFile())
            return id + QStringLiteral(": \"") + icon + u'"';
    }
    return {};
}

} // namespace

class TestE2EHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_display.start(), "Xvfb starts a virtual display"); }

    void classroomPcPlaysTheHostsLesson()
    {
        const QString address = freshLoopbackAddress();
        AppDriver app;
        QVERIFY2(app.start(classroomPc(onDisplay(m_display))), qPrintable(app.log()));
        ServerProcess host;
        QVERIFY2(host.start(QStringLiteral("velmora-host"), {QStringLiteral("--drive"), QDir(app.assetDir()).filePath(QStringLiteral("demo-content")),
                                                            QStringLiteral("--listen"), address, QStringLiteral("--port"), QStringLiteral("5500"),
                                                            QStringLiteral("--log-requests")}),
                 qPrintable(host.output()));

        QVERIFY2(app.arrive(QStringLiteral("/ipinput"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("ipField")));
        QVERIFY(app.setText(QStringLiteral("ipField"), address));
        QTest::qWait(1200); // the scaling-in card settles
        app.screenshot(QStringLiteral("host-01-address"));
        QVERIFY(app.click(QStringLiteral("submitButton")));

        QVERIFY2(app.arrive(QStringLiteral("/userdetail"), 30000), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("userDetailForm")));
        QVERIFY(app.setText(QStringLiteral("nameField"), QStringLiteral("Ravi Kumar")));
        QVERIFY(app.setText(QStringLiteral("rollNumberField"), QStringLiteral("7")));
        app.screenshot(QStringLiteral("host-02-registration"));
        QVERIFY(app.click(QStringLiteral("signUpButton")));
        QVERIFY(app.waitShown(QStringLiteral("verifyProceed")));
        QVERIFY(app.click(QStringLiteral("verifyProceed")));

        // The choices are the demo drive's, read from the host.
        QVERIFY2(app.arrive(QStringLiteral("/class"), 20000), qPrintable(app.log()));
        QVERIFY2(app.waitShown(QStringLiteral("classOption_7")), qPrintable(app.log()));
        QVERIFY(app.click(QStringLiteral("classOption_7")));
        QTest::qWait(300);
        app.screenshot(QStringLiteral("host-03-class"));
        QVERIFY(app.click(QStringLiteral("onboardNext")));
        QVERIFY2(app.arrive(QStringLiteral("/language")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("languageOption_english")));
        QVERIFY(app.click(QStringLiteral("languageOption_english")));
        QVERIFY(app.click(QStringLiteral("onboardNext")));

        QVERIFY2(app.arrive(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY2(app.waitShown(QStringLiteral("subjectTile_maths")), qPrintable(app.log()));
        QTest::qWait(1000);
        const QStringList onClassroomPc = subjectsShown(app);
        app.screenshot(QStringLiteral("host-04-dashboard"));
        // The tiles show the host's pictures, copied into the pupil's local data.
        const QString missing = tileWithoutPicture(app, onClassroomPc);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));

        QVERIFY(app.click(QStringLiteral("subjectTile_maths")));
        QVERIFY(app.arrive(QStringLiteral("/subject")));
        QVERIFY(app.waitShown(QStringLiteral("chapter_1")));
        QVERIFY(app.click(QStringLiteral("chapter_1")));
        QVERIFY(app.waitProperty(QStringLiteral("chapter_1"), QStringLiteral("picked"), true));
        QTest::qWait(500); // the tiles of the picked chapter come on the next frame
        QVERIFY(app.waitShown(QStringLiteral("contentTile_0")));
        QVERIFY(app.click(QStringLiteral("contentTile_0")));
        QVERIFY(app.waitShown(QStringLiteral("inlineVideo")));
        if (!waitPlaying(app)) {
            QFile log(AppDriver::artifactsDir() + QStringLiteral("/host-player-failure.log"));
            if (log.open(QIODevice::WriteOnly))
                log.write(app.log().toUtf8());
            QFAIL("the host's lesson did not play");
        }
        app.screenshot(QStringLiteral("host-05-lesson"));
        // The lesson's bytes came from the host, by ranges.
        const QRegularExpression rangeOfALesson(QStringLiteral(" GET .*file_name=multimediaE%2F.* 206$"));
        QStringList answered = host.lines();
        for (int i = 0; i < 25 && answered.filter(rangeOfALesson).isEmpty(); ++i)
            answered += host.lines();
        if (answered.filter(rangeOfALesson).isEmpty()) {
            QFile requests(AppDriver::artifactsDir() + QStringLiteral("/host-requests.log"));
            if (requests.open(QIODevice::WriteOnly))
                requests.write((answered.join(u'\n') + QStringLiteral("\n\nThe program:\n") + app.log()).toUtf8());
            QFAIL("no range of the lesson came from the host (see host-requests.log)");
        }
        QVERIFY(app.click(QStringLiteral("playerClose")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("inlineVideo")), 5000);
        QVERIFY(app.click(QStringLiteral("pageBack")));
        QVERIFY(app.arrive(QStringLiteral("/dashboard")));

        // A book: the PC reads its copy of the host's PDF.
        QVERIFY(app.resize(1366, 1500)); // the strips lie below the edge of a 768-pixel window
        QVERIFY(app.waitShown(QStringLiteral("extraTile_books_english")));
        QTest::qWait(500);
        QVERIFY(app.click(QStringLiteral("extraTile_books_english")));
        QVERIFY(app.arrive(QStringLiteral("/stem")));
        QVERIFY(app.resize(1366, 768));
        QVERIFY(app.waitShown(QStringLiteral("contentTile_0")));
        QTest::qWait(500);
        QVERIFY(app.click(QStringLiteral("contentTile_0")));
        QVERIFY2(app.arrive(QStringLiteral("/read")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("pdfView")));
        QTRY_VERIFY_WITH_TIMEOUT(app.property(QStringLiteral("pageText"), QStringLiteral("text")).toString().startsWith(QLatin1String("Page 01 of")),
                                 10000);
        QTest::qWait(800);
        app.screenshot(QStringLiteral("host-06-book"));
        QVERIFY(app.send({{"cmd", "key"}, {"key", "Esc"}}).value(QStringLiteral("ok")).toBool());
        QVERIFY(app.arrive(QStringLiteral("/stem")));
        QVERIFY(app.click(QStringLiteral("pageBack")));
        QVERIFY(app.arrive(QStringLiteral("/dashboard")));

        // A simulation: the page opens on the host, by path.
        QVERIFY(app.resize(1366, 1500));
        QVERIFY(app.waitShown(QStringLiteral("extraTile_simulation_content_maths")));
        QTest::qWait(500);
        QVERIFY(app.click(QStringLiteral("extraTile_simulation_content_maths")));
        QVERIFY(app.arrive(QStringLiteral("/stem")));
        QVERIFY(app.resize(1366, 768));
        QVERIFY(app.waitShown(QStringLiteral("contentTile_0")));
        QTest::qWait(500);
        QVERIFY(app.click(QStringLiteral("contentTile_0")));
        QVERIFY2(app.arrive(QStringLiteral("/webview")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("webView")));
        QVERIFY2(app.property(QStringLiteral("webView"), QStringLiteral("url"))
                     .toString()
                     .startsWith(QStringLiteral("http://%1:5500/drive/simulation/").arg(address)),
                 qPrintable(app.property(QStringLiteral("webView"), QStringLiteral("url")).toString()));
        QTest::qWait(4000); // the page's script draws
        app.screenshot(QStringLiteral("host-07-simulation"));
        QVERIFY(app.send({{"cmd", "key"}, {"key", "Esc"}}).value(QStringLiteral("ok")).toBool());
        QVERIFY(app.arrive(QStringLiteral("/stem")));
        app.stop();
        QVERIFY2(app.log().contains(QStringLiteral("Opening http://127.0.0.1:5757/***/multimediaE/")), qPrintable(app.log()));
        const QStringList later = host.lines();
        QVERIFY(!later.filter(QRegularExpression(QStringLiteral(" GET .*file_name=books%2F.* 200$"))).isEmpty());
        QVERIFY(!later.filter(QRegularExpression(QStringLiteral(" GET /drive/simulation/.* 200$"))).isEmpty());

        QList<LocalReport> usage;
        withStoreOf(app, [&] { usage = Database::getBox<LocalReport>(Boxes::contentReport).values(); });
        const auto lesson = std::find_if(usage.cbegin(), usage.cend(), [](const LocalReport &report) {
            return report.categoryID == QLatin1String("video_lessons");
        });
        QVERIFY(lesson != usage.cend());
        QCOMPARE(lesson->subjectID, QStringLiteral("maths"));
        QVERIFY(lesson->time > 500);

        // A PC with the drive, for a pupil with the same choices, shows the same subjects.
        AppDriver standalone;
        const User pupil = User{}.copyWith({.id = QStringLiteral("N1_Ravi_7"),
                                            .fullName = QStringLiteral("Ravi Kumar"),
                                            .boardID = QStringLiteral("cbse"),
                                            .classID = QStringLiteral("7"),
                                            .language = QStringLiteral("english"),
                                            .studentName = QStringLiteral("Ravi Kumar")});
        withStoreOf(standalone, [&] {
            Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
            Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
        });
        QVERIFY2(standalone.start(onDisplay(m_display)), qPrintable(standalone.log()));
        QVERIFY2(standalone.arrive(QStringLiteral("/dashboard"), 30000), qPrintable(standalone.log()));
        QVERIFY(standalone.waitShown(QStringLiteral("subjectTile_maths")));
        QTest::qWait(1000);
        QCOMPARE(onClassroomPc, subjectsShown(standalone));
        standalone.screenshot(QStringLiteral("host-08-dashboard-standalone"));
    }

private:
    VirtualDisplay m_display;
};

QTEST_MAIN(TestE2EHost)
#include "tst_e2e_host.moc"
