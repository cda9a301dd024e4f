#include "support/AppDriver.h"
#include "support/StoreOf.h"

#include "models/LocalReport.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// The content players with screens of their own, opened as the subject and STEM pages open them
// (by route, with the item's JSON form): the document reader on a three-page PDF, the audio
// player on a 60-second book, the web viewer on an activity that draws with JavaScript. Each is
// kept as screenshots at two window sizes and leaves its usage record.
namespace {

QJsonObject shipped(const QString &file)
{
    QFile in(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(file));
    in.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(in.readAll()).object();
}

QByteArray provisioningWithDrive(const QString &drive)
{
    QJsonObject identity = shipped(QStringLiteral("configuration/provisioning.json"));
    identity.insert(QStringLiteral("offlineContentPath"), drive);
    return QJsonDocument(identity).toJson();
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

QByteArray pdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.setFont(QFont(QStringLiteral("Inter"), 28));
        painter.drawText(60, 100, QStringLiteral("Rain and Rivers — page %1").arg(page));
        painter.fillRect(60, 160, 400, 300, page % 2 ? QColor(0x33, 0x66, 0x99) : QColor(0x99, 0x66, 0x33));
    }
    painter.end();
    return bytes;
}

QByteArray wav(int seconds)
{
    const int rate = 8000;
    const quint32 dataBytes = quint32(seconds * rate * 2);
    QByteArray bytes("RIFF");
    auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); bytes.append(b, 4); };
    auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); bytes.append(b, 2); };
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
    bytes.append("data");
    put32(dataBytes);
    bytes.append(QByteArray(int(dataBytes), '\0'));
    return bytes;
}

QJsonObject content(const QString &offlineLink)
{
    return {{QStringLiteral("id"), QStringLiteral("c-") + offlineLink}, {QStringLiteral("name"), QStringLiteral("Rain and Rivers")},
            {QStringLiteral("offlineLink"), offlineLink}, {QStringLiteral("onlineLink"), QString()},
            {QStringLiteral("topicName"), QStringLiteral("Water on Earth")}};
}

QJsonObject subject()
{
    return {{QStringLiteral("id"), QStringLiteral("science")}, {QStringLiteral("name"), QStringLiteral("Science")},
            {QStringLiteral("shortName"), QStringLiteral("Science")}, {QStringLiteral("icon"), QString()},
            {QStringLiteral("color"), QStringLiteral("#ff2e7d32")}};
}

QJsonObject category(const QString &id) { return {{QStringLiteral("id"), id}, {QStringLiteral("label"), QString()}}; }

bool push(AppDriver &app, const QString &path, const QJsonObject &args)
{
    return app.send({{QStringLiteral("cmd"), QStringLiteral("push")}, {QStringLiteral("route"), path}, {QStringLiteral("arguments"), args}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool key(AppDriver &app, const QString &name)
{
    return app.send({{QStringLiteral("cmd"), QStringLiteral("key")}, {QStringLiteral("key"), name}}).value(QStringLiteral("ok")).toBool();
}

QString textOf(AppDriver &app, const QString &objectName) { return app.property(objectName, QStringLiteral("text")).toString(); }

} // namespace

class TestE2EPlayers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playersOnTheirOwnScreens()
    {
        QTemporaryDir drive;
        const QString root = drive.filePath(QStringLiteral(".Tarsel_content"));
        write(root + QStringLiteral("/books/notes.pdf"), pdf(3));
        write(root + QStringLiteral("/audiobooks/story.wav"), wav(60));
        write(root + QStringLiteral("/audiobooks/broken.wav"), "RIFF, but no sound follows");
        write(root + QStringLiteral("/simulation/sim.html"),
              "<html><body style='margin:0'><canvas id=c width=800 height=400></canvas><h1 id=t>waiting</h1><script>"
              "const g=document.getElementById('c').getContext('2d');g.fillStyle='#2e7d32';g.fillRect(40,40,300,200);"
              "document.getElementById('t').textContent='JavaScript ran';</script></body></html>");

        // An activity that loads a script beside it, tries to read a file of the PC outside the
        // drive, asks for notifications and for the camera, and writes what came of each in its
        // title.
        write(drive.filePath(QStringLiteral("secret.txt")), "the pupil's own file");
        write(root + QStringLiteral("/simulation/probe/beside.js"), "window.besideLoaded = true;");
        write(root + QStringLiteral("/simulation/probe/index.html"),
              "<html><head><title>waiting</title><script src='beside.js'></script></head><body><script>"
              "function camera() { return navigator.mediaDevices.getUserMedia({video: true}).then(() => 'granted', e => e.name); }"
              "function outside() { return fetch('" + QUrl::fromLocalFile(drive.filePath(QStringLiteral("secret.txt"))).toEncoded() + "')"
              ".then(r => r.text()).then(() => 'read', () => 'refused'); }"
              "Promise.all([Notification.requestPermission(), camera(), outside()]).then(r => {"
              " document.title = 'beside:' + (window.besideLoaded ? 'ok' : 'missing') + ' outside:' + r[2] + ' notify:' + r[0]"
              " + ' camera:' + r[1]; });"
              "</script></body></html>");

        AppDriver app;
        AppDriver::Options options;
        options.provisioning = provisioningWithDrive(drive.path());
        // A camera for the activity to ask for.
        options.extraEnvironment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--use-fake-device-for-media-stream"));
        QVERIFY2(app.start(options), qPrintable(app.log()));
        // The folder has no catalogue: the start-up settles on the not-found page; the players
        // open over it as over any page.
        QVERIFY2(app.waitRoute(QStringLiteral("/pathnotfound"), 20000), qPrintable(app.log()));
        // The PDF viewer, the web engine and the video picture's screen types are loaded by the
        // first screen that needs them, not at start. (The PDF library itself comes with Qt's
        // image reader for PDF files, which the first picture of any screen loads.)
        for (const QString &library : {QStringLiteral("libQt6PdfQuick.so"), QStringLiteral("libQt6WebEngineCore.so"),
                                       QStringLiteral("libQt6MultimediaQuick.so")})
            QVERIFY2(!app.hasLoaded(library), qPrintable(library));

        // The document reader: thumbnails, page strip, next page, the keyboard.
        QVERIFY(push(app, QStringLiteral("/read"),
                     {{QStringLiteral("content"), content(QStringLiteral("notes.pdf"))},
                      {QStringLiteral("subject"), subject()},
                      {QStringLiteral("category"), category(QStringLiteral("books_notes"))}}));
        QVERIFY2(app.waitRoute(QStringLiteral("/read")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("pdfView")));
        QVERIFY(app.hasLoaded(QStringLiteral("libQt6PdfQuick.so")));
        QVERIFY(app.waitShown(QStringLiteral("pageThumb_3")));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app, QStringLiteral("pageText")), QStringLiteral("Page 01 of 03"), 5000);
        QTest::qWait(800);
        QVERIFY(app.shootBothSizes(QStringLiteral("reader")));
        QVERIFY(app.click(QStringLiteral("nextPageButton")));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app, QStringLiteral("pageText")), QStringLiteral("Page 02 of 03"), 5000);
        QVERIFY(key(app, QStringLiteral("PgDown")));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app, QStringLiteral("pageText")), QStringLiteral("Page 03 of 03"), 5000);
        QVERIFY(app.click(QStringLiteral("nextPageButton"))); // the last page stays
        QTest::qWait(300);
        QCOMPARE(textOf(app, QStringLiteral("pageText")), QStringLiteral("Page 03 of 03"));
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));

        // The audio player: plays, jumps, pauses.
        QVERIFY(push(app, QStringLiteral("/audio"),
                     {{QStringLiteral("content"), content(QStringLiteral("story.wav"))},
                      {QStringLiteral("imageSource"), QString()},
                      {QStringLiteral("subjectColor"), QStringLiteral("#ff2e7d32")},
                      {QStringLiteral("category"), category(QStringLiteral("audio_books"))},
                      {QStringLiteral("subject"), subject()}}));
        QVERIFY2(app.waitRoute(QStringLiteral("/audio")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("playPauseButton")));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(app, QStringLiteral("durationText")), QStringLiteral("01:00"), 10000);
        QVERIFY(app.click(QStringLiteral("forwardJumpButton")));
        QTRY_VERIFY2_WITH_TIMEOUT(textOf(app, QStringLiteral("positionText")) >= QStringLiteral("00:30"),
                                  qPrintable(textOf(app, QStringLiteral("positionText")) + app.state(QStringLiteral("AudioCubit"))), 5000);
        QVERIFY(key(app, QStringLiteral("Space")));
        QTRY_COMPARE_WITH_TIMEOUT(app.state(QStringLiteral("AudioCubit")), QStringLiteral("AudioPauseState"), 5000);
        QVERIFY(app.shootBothSizes(QStringLiteral("audio")));
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));

        // An audio book whose file is no sound says so instead of waiting at 00:00.
        QVERIFY(push(app, QStringLiteral("/audio"),
                     {{QStringLiteral("content"), content(QStringLiteral("broken.wav"))},
                      {QStringLiteral("imageSource"), QString()},
                      {QStringLiteral("subjectColor"), QStringLiteral("#ff2e7d32")},
                      {QStringLiteral("category"), category(QStringLiteral("audio_books"))},
                      {QStringLiteral("subject"), subject()}}));
        QVERIFY2(app.waitShown(QStringLiteral("audioFailure"), 15000), qPrintable(app.state(QStringLiteral("AudioCubit"))));
        QVERIFY(!textOf(app, QStringLiteral("audioFailure")).isEmpty());
        QVERIFY(app.shootBothSizes(QStringLiteral("audio-failure")));
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));

        // A subject with no lessons on the drive says so instead of loading for ever.
        QVERIFY(push(app, QStringLiteral("/subject"), {{QStringLiteral("subject"), subject()}}));
        QVERIFY2(app.waitRoute(QStringLiteral("/subject")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("contentMessageText")));
        QCOMPARE(textOf(app, QStringLiteral("contentMessageText")), QStringLiteral("No lessons have been added to this subject yet."));
        QVERIFY(!app.isShown(QStringLiteral("contentLoading")));
        QVERIFY(app.shootBothSizes(QStringLiteral("subject-empty")));
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));

        // An extra category (here the puzzles) whose chapters cannot be read (the drive has no
        // catalogue) says so and offers to try again, instead of loading for ever.
        QVERIFY(push(app, QStringLiteral("/stem"),
                     {{QStringLiteral("extraContent"),
                       QJsonObject{{QStringLiteral("name"), QStringLiteral("Puzzles")}, {QStringLiteral("subject"), subject()},
                                   {QStringLiteral("categoryId"), QStringLiteral("puzzles")}, {QStringLiteral("icon"), QString()},
                                   {QStringLiteral("count"), 0}, {QStringLiteral("countLabel"), QString()}}}}));
        QVERIFY2(app.waitRoute(QStringLiteral("/stem")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("contentMessageText")));
        QCOMPARE(textOf(app, QStringLiteral("contentMessageText")), QStringLiteral("This content could not be loaded."));
        QVERIFY(app.isShown(QStringLiteral("contentRetry")));
        QVERIFY(!app.isShown(QStringLiteral("contentLoading")));
        QVERIFY(app.shootBothSizes(QStringLiteral("stem-failed")));
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));

        // The web viewer: the activity's script draws.
        QVERIFY(push(app, QStringLiteral("/webview"),
                     {{QStringLiteral("path"), QUrl::fromLocalFile(root + QStringLiteral("/simulation/sim.html")).toString()},
                      {QStringLiteral("playContent"), content(QStringLiteral("sim.html"))},
                      {QStringLiteral("category"), category(QStringLiteral("simulation_content"))},
                      {QStringLiteral("subject"), subject()}}));
        QVERIFY2(app.waitRoute(QStringLiteral("/webview")), qPrintable(app.log()));
        QVERIFY(app.waitShown(QStringLiteral("webView")));
        QVERIFY(app.hasLoaded(QStringLiteral("libQt6WebEngineCore.so")));
        QTest::qWait(4000);
        QVERIFY(app.shootBothSizes(QStringLiteral("webview")));
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));

        // The activity's own files load, a file outside the drive does not, notifications are
        // refused, and the camera waits for the pupil's yes.
        QVERIFY(push(app, QStringLiteral("/webview"),
                     {{QStringLiteral("path"), QUrl::fromLocalFile(root + QStringLiteral("/simulation/probe/index.html")).toString()},
                      {QStringLiteral("playContent"), content(QStringLiteral("probe/index.html"))},
                      {QStringLiteral("category"), category(QStringLiteral("simulation_content"))},
                      {QStringLiteral("subject"), subject()}}));
        QVERIFY2(app.waitShown(QStringLiteral("permissionText"), 15000), qPrintable(app.property(QStringLiteral("webView"), QStringLiteral("title")).toString()));
        QCOMPARE(textOf(app, QStringLiteral("permissionText")), QStringLiteral("This activity wants to use the camera. Allow it?"));
        QTest::qWait(700);
        QVERIFY(app.shootBothSizes(QStringLiteral("webview-permission")));
        QVERIFY(app.click(QStringLiteral("permissionYes")));
        QTRY_COMPARE_WITH_TIMEOUT(app.property(QStringLiteral("webView"), QStringLiteral("title")).toString(),
                                  QStringLiteral("beside:ok outside:refused notify:denied camera:granted"), 15000);
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));

        // Nothing to show: the web viewer says so.
        QVERIFY(push(app, QStringLiteral("/webview"), {{QStringLiteral("path"), QString()}, {QStringLiteral("playContent"), content(QString())}}));
        QVERIFY(app.waitShown(QStringLiteral("missingText")));
        QCOMPARE(textOf(app, QStringLiteral("missingText")), QStringLiteral("File Does not Exsist"));
        QVERIFY(app.screenshot(QStringLiteral("webview-missing-1366x768")).size() > 0);
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));
        app.stop();

        // One record each for the reader, the two audio books and the two activities, each with
        // the time the pupil spent on its screen (the book that could not be played too: the
        // pupil spent that time on it).
        QStringList kinds;
        withStoreOf(app, [&] {
            for (const LocalReport &report : Database::getBox<LocalReport>(Boxes::contentReport).values()) {
                kinds << QStringLiteral("%1 %2/%3").arg(report.contentType).arg(report.pagesRead).arg(report.totalPages);
                QVERIFY2(report.time > 1000, qPrintable(report.contentType + u' ' + QString::number(report.time)));
            }
        });
        kinds.sort();
        QCOMPARE(kinds, (QStringList{QStringLiteral("audio 0/0"), QStringLiteral("audio 0/0"), QStringLiteral("html 0/0"), QStringLiteral("html 0/0"),
                                QStringLiteral("pdf 3/3")}));
    }

    // An activity that opens a page in a new window keeps its own page: the new one shows in a
    // view of its own above it, and its close button brings the activity back as it was.
    void webActivityOpensAWindow()
    {
        QTemporaryDir drive;
        const QString root = drive.filePath(QStringLiteral(".Tarsel_content"));
        write(root + QStringLiteral("/simulation/opener.html"),
              "<html><head><title>Opener</title></head><body><h1>The activity</h1><script>"
              "setTimeout(() => window.open('second.html', '_blank'), 300);</script></body></html>");
        write(root + QStringLiteral("/simulation/second.html"),
              "<html><head><title>Second page</title></head><body><h1>Opened in a new window</h1></body></html>");

        AppDriver app;
        AppDriver::Options options;
        options.provisioning = provisioningWithDrive(drive.path());
        QVERIFY2(app.start(options), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/pathnotfound"), 20000), qPrintable(app.log()));
        const QString opener = QUrl::fromLocalFile(root + QStringLiteral("/simulation/opener.html")).toString();
        QVERIFY(push(app, QStringLiteral("/webview"),
                     {{QStringLiteral("path"), opener},
                      {QStringLiteral("playContent"), content(QStringLiteral("opener.html"))},
                      {QStringLiteral("category"), category(QStringLiteral("simulation_content"))},
                      {QStringLiteral("subject"), subject()}}));
        QVERIFY2(app.waitRoute(QStringLiteral("/webview")), qPrintable(app.log()));
        QVERIFY2(app.waitShown(QStringLiteral("newWindowView")), qPrintable(app.log()));
        QTRY_VERIFY_WITH_TIMEOUT(
            app.property(QStringLiteral("newWindowView"), QStringLiteral("url")).toString().endsWith(QLatin1String("/second.html")), 5000);
        QCOMPARE(app.property(QStringLiteral("webView"), QStringLiteral("url")).toString(), opener);
        QTest::qWait(1500);
        QVERIFY(app.shootBothSizes(QStringLiteral("webview-new-window")));

        QVERIFY(app.click(QStringLiteral("newWindowClose")));
        QTRY_VERIFY_WITH_TIMEOUT(!app.isShown(QStringLiteral("newWindowView")), 5000);
        QVERIFY(app.isShown(QStringLiteral("webView")));
        QCOMPARE(app.property(QStringLiteral("webView"), QStringLiteral("url")).toString(), opener);
        QCOMPARE(app.route(), QStringLiteral("/webview"));
        QVERIFY(key(app, QStringLiteral("Esc")));
        QVERIFY(app.waitRoute(QStringLiteral("/pathnotfound")));
        app.stop();
    }
};

QTEST_MAIN(TestE2EPlayers)
#include "tst_e2e_players.moc"
