/*
 * Asks the web view session directly, without a running view, what a page may do: where it may
 * navigate, which files it may read, which addresses go to other programs and which devices it may
 * use. File decisions are measured against the content root that useDrive returns, after symbolic
 * links and dot-dot steps are resolved. Opening an activity fixes the address to load, and
 * permissions are judged by that address. The answers about devices last until the next opening,
 * and leaving writes the time spent to a record.
 */
#include "PlayerFixtures.h"

#include "config/ConfigReader.h"
#include "services/media/MediaService.h"
#include "state/webview/WebViewSession.h"
#include "util/Clock.h"
#include "util/ServiceLocator.h"

#include <QFile>
#include <QTest>

using TestSupport::Sandbox;
using namespace PlayerFixtures;

namespace {
WebViewSession &session() { return sl().get<WebViewSession>(); }

// Takes the whole configuration, changes one field and puts it back, so the other settings stay as
// the Sandbox left them. Callers make the Sandbox first and call useDrive afterwards.
void useOnlineMode()
{
    Config config = ConfigReader::config();
    config.appType = AppType::online;
    ConfigReader::setConfigForTesting(config);
}
} // namespace

// Tests that compare paths write real files and links first, because the answers depend on what
// exists on disk and where it really lies.
class TestWebViewSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which navigations stay in the view, which go to another program after asking, which are
    // refused. "@" stands for the content root.
    void navigationRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("navigation");
        const int allow = WebViewSession::Allow, ask = WebViewSession::AskToOpenElsewhere, refuse = WebViewSession::Refuse;
        QTest::newRow("https") << "https://phet.example/sim.html" << allow;
        QTest::newRow("http") << "http://127.0.0.1:8080/x" << allow;
        QTest::newRow("data") << "data:text/html,<p>hi</p>" << allow;
        QTest::newRow("about") << "about:blank" << allow;
        QTest::newRow("javascript") << "javascript:void(0)" << allow;
        QTest::newRow("chrome") << "chrome://gpu" << allow;
        // The only local file in this table that may open: it exists and lies below the content
        // root.
        QTest::newRow("activity on the drive") << "@/simulation/pendulum.html" << allow;
        QTest::newRow("mail link") << "mailto:teacher@school.example" << ask;
        QTest::newRow("phone link") << "tel:+911234" << ask;
        // QUrl turns the scheme to lower case when it parses, so the rule gets mailto here.
        QTest::newRow("scheme in capitals") << "MAILTO:x@y.example" << ask;
        QTest::newRow("file outside the drive") << "file:///etc/passwd" << refuse;
        // Two steps up from simulation end in the drive folder, one level above the content root.
        // The file is written below, so it is refused for its place and not for being absent.
        QTest::newRow("dot-dot out of the drive") << "@/simulation/../../outside.html" << refuse;
        // The link itself lies inside the root and only its target is outside, so comparing the
        // path as written would let it through.
        QTest::newRow("symbolic link out of the drive") << "@/simulation/link.html" << refuse;
        // Would be inside the root if it existed; a file that is not there is refused as well.
        QTest::newRow("missing file") << "@/simulation/none.html" << refuse;
    }
    void navigationRule()
    {
        QFETCH(QString, address);
        QFETCH(int, navigation);
        Sandbox sandbox;
        const QString root = useDrive(sandbox);
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/simulation/pendulum.html"), "<p>pendulum</p>");
        sandbox.writeFile(QStringLiteral("drive/outside.html"), "<p>outside</p>");
        // The simulation folder has to exist before the link can be made; writing pendulum.html
        // has seen to that.
        QFile::link(sandbox.path(QStringLiteral("drive/outside.html")), root + QStringLiteral("/simulation/link.html"));
        // Dropping the sign keeps the slash after it, so "@/simulation/x.html" becomes the root
        // followed by "/simulation/x.html".
        const QUrl url = address.startsWith(u'@') ? QUrl::fromLocalFile(root + address.mid(1)) : QUrl(address);
        QCOMPARE(int(session().navigationFor(url)), navigation);
    }

    // Which files a page may read. "@" stands for the content root, "~" for a folder outside the
    // drive; the page is the top frame's address.
    void fileRead_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("beside the activity") << "@/simulation/sim.js" << "@/simulation/sim.html" << true;
        // The whole content root is open to an activity, not just its own folder, so shared
        // libraries work.
        QTest::newRow("elsewhere on the drive") << "@/shared/lib.js" << "@/simulation/sim.html" << true;
        QTest::newRow("a file of the PC") << "~/secret.txt" << "@/simulation/sim.html" << false;
        QTest::newRow("system file") << "file:///etc/passwd" << "@/simulation/sim.html" << false;
        QTest::newRow("dot-dot out of the drive") << "@/simulation/../../secret.txt" << "@/simulation/sim.html" << false;
        QTest::newRow("symbolic link out of the drive") << "@/simulation/link.txt" << "@/simulation/sim.html" << false;
        // A page from the web may read drive content too; the next row shows that this does not
        // extend to the rest of the PC.
        QTest::newRow("web page asking for a file") << "@/simulation/sim.js" << "https://phet.example/sim.html" << true;
        QTest::newRow("web page asking for a file of the PC") << "~/secret.txt" << "https://phet.example/sim.html" << false;
        // A page outside the drive may read files from its own folder, which is the second way to
        // be allowed besides the content root.
        QTest::newRow("beside a page outside the drive") << "~/guide.css" << "~/guide.html" << true;
        // The folder of this page is the top of the file system, and everything lies below that.
        // The rule about a page's own folder must therefore not apply here.
        QTest::newRow("a page at the top of the file system") << "file:///etc/passwd" << "file:///index.html" << false;
        // The rule is about files only, so other schemes pass through it.
        QTest::newRow("not a file") << "https://phet.example/lib.js" << "@/simulation/sim.html" << true;
    }
    void fileRead()
    {
        QFETCH(QString, requested);
        QFETCH(QString, page);
        QFETCH(bool, allowed);
        Sandbox sandbox;
        const QString root = useDrive(sandbox);
        // Neither sim.html nor guide.html is written. The page counts only by its address, from
        // which its folder is taken.
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/simulation/sim.js"), "1");
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/shared/lib.js"), "1");
        sandbox.writeFile(QStringLiteral("drive/secret.txt"), "secret");
        sandbox.writeFile(QStringLiteral("home/secret.txt"), "secret");
        sandbox.writeFile(QStringLiteral("home/guide.css"), "p {}");
        QFile::link(sandbox.path(QStringLiteral("drive/secret.txt")), root + QStringLiteral("/simulation/link.txt"));
        const auto address = [&](const QString &text) {
            if (text.startsWith(u'@'))
                return QUrl::fromLocalFile(root + text.mid(1));
            if (text.startsWith(u'~'))
                return QUrl::fromLocalFile(sandbox.path(QStringLiteral("home")) + text.mid(1));
            return QUrl(text);
        };
        QCOMPARE(WebViewSession::fileReadAllowed(address(requested), address(page), MediaService::contentRoot()), allowed);
    }

    // Only addresses for other programs are handed over: never a file, never a web address.
    void openElsewhere()
    {
        Sandbox sandbox;
        QList<QUrl> handed;
        session().setOpener([&](const QUrl &url) { handed << url; return true; });
        QVERIFY(session().openElsewhere(QUrl(QStringLiteral("mailto:a@b.example"))));
        QVERIFY(!session().openElsewhere(QUrl(QStringLiteral("file:///etc/passwd"))));
        QVERIFY(!session().openElsewhere(QUrl(QStringLiteral("https://a.example"))));
        // A false result alone would not show that nothing was handed over; the list proves that
        // the opener got the mail address and no other.
        QCOMPARE(handed, QList<QUrl>{QUrl(QStringLiteral("mailto:a@b.example"))});
    }

    // What the view loads, by mode and by what the item has.
    void address_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("path"); // "@" is the drive's activity
        QTest::addColumn<QString>("onlineLink");
        QTest::addColumn<QString>("loaded"); // "@" the drive's activity, "" missing
        // The item has an online link as well, but outside online mode the path wins.
        QTest::newRow("drive activity") << false << "@" << "https://sims.example/p.html" << "@";
        QTest::newRow("online mode ignores the path") << true << "@" << "https://sims.example/p.html" << "https://sims.example/p.html";
        QTest::newRow("nothing at all") << false << "" << "" << "";
        // The path is dropped because it lies outside the drive, and with no link to fall back on
        // the item counts as missing.
        QTest::newRow("path outside the drive") << false << "file:///etc/hosts" << "" << "";
    }
    void address()
    {
        QFETCH(bool, online);
        QFETCH(QString, path);
        QFETCH(QString, onlineLink);
        QFETCH(QString, loaded);
        Sandbox sandbox;
        if (online)
            useOnlineMode();
        const QString root = useDrive(sandbox);
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/simulation/pendulum.html"), "<p>pendulum</p>");
        // Asked of the media service instead of being put together here, so that "@" stands for
        // the address in the form the service gives.
        const QString local = TestSupport::wait(MediaService::getHTMLFileSource(QStringLiteral("pendulum.html")));
        QVERIFY(!local.isEmpty());
        session().open({{QStringLiteral("path"), path == QLatin1String("@") ? local : path},
                        {QStringLiteral("playContent"), contentArg(item(QStringLiteral("pendulum.html"), onlineLink))}});
        // An empty text makes an empty QUrl, so the rows with nothing to load expect an empty
        // address together with the missing flag.
        const QUrl expected = loaded == QLatin1String("@") ? QUrl(local) : QUrl(loaded);
        QCOMPARE(session().address(), expected);
        QCOMPARE(session().missing(), loaded.isEmpty());
    }

    // Permissions go to the opened page's own origin only.
    void permissions()
    {
        Sandbox sandbox;
        useOnlineMode();
        useDrive(sandbox);
        session().open({{QStringLiteral("content"), contentArg(item(QString(), QStringLiteral("https://sims.example/p.html")))}});
        QVERIFY(session().permissionAllowed(QUrl(QStringLiteral("https://sims.example"))));
        QVERIFY(!session().permissionAllowed(QUrl(QStringLiteral("https://ads.example"))));
        // An origin includes the scheme, so the same host over http is a different one.
        QVERIFY(!session().permissionAllowed(QUrl(QStringLiteral("http://sims.example"))));
    }

    // The camera and the microphone only after the pupil agreed, once per activity (a "no"
    // holds too); nothing else (screen capture, location, notifications) ever, and nothing for
    // another origin.
    void devicePermissions()
    {
        Sandbox sandbox;
        useOnlineMode();
        useDrive(sandbox);
        const QUrl page(QStringLiteral("https://sims.example"));
        const auto openActivity = [] {
            session().open({{QStringLiteral("content"), contentArg(item(QString(), QStringLiteral("https://sims.example/p.html")))}});
        };
        openActivity();
        // Neither device is named, which is how a request for anything else looks; it is denied
        // without asking the pupil.
        QCOMPARE(session().permissionFor(page, false, false), WebViewSession::Deny);
        QCOMPARE(session().permissionFor(QUrl(QStringLiteral("https://ads.example")), true, false), WebViewSession::Deny);
        QCOMPARE(session().permissionFor(page, true, false), WebViewSession::AskPupil);
        // A yes for the device of the first flag only.
        session().answerPermission(true, false, true);
        QCOMPARE(session().permissionFor(page, true, false), WebViewSession::Grant);
        // The first device is already granted but the second has no answer yet, so asking for both
        // leads to a new question.
        QCOMPARE(session().permissionFor(page, true, true), WebViewSession::AskPupil);
        // A no for the second device only; the earlier yes for the first must survive it.
        session().answerPermission(false, true, false);
        // One refused device is enough to deny a request for both, without another question.
        QCOMPARE(session().permissionFor(page, true, true), WebViewSession::Deny);
        QCOMPARE(session().permissionFor(page, false, true), WebViewSession::Deny);
        QCOMPARE(session().permissionFor(page, true, false), WebViewSession::Grant);
        // The next activity asks again.
        openActivity();
        // Opening drops the yes for the first device and the no for the second alike, even though
        // the address is the same.
        QCOMPARE(session().permissionFor(page, true, false), WebViewSession::AskPupil);
        QCOMPARE(session().permissionFor(page, false, true), WebViewSession::AskPupil);
    }

    // An item with nothing to show is still recorded with its time when left.
    void recordOnLeaving()
    {
        Sandbox sandbox;
        // Set before the opening, so the 12 seconds advanced below are exactly the time recorded.
        auto &clock = sandbox.manualClock();
        useDrive(sandbox);
        session().open({{QStringLiteral("path"), QString()},
                        {QStringLiteral("playContent"), contentArg(item(QString()))},
                        {QStringLiteral("category"), categoryArg(QStringLiteral("simulation_content"))},
                        {QStringLiteral("subject"), subjectArg()}});
        // Neither the path nor the item gives an address, so nothing is loaded; the record below
        // must not depend on a loaded page.
        QVERIFY(session().missing());
        clock.advance(12'000);
        TestSupport::wait(session().leave());
        const auto saved = records();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0].time, 12'000);
        // The type is html even though no page was shown.
        QCOMPARE(saved[0].contentType, QStringLiteral("html"));
    }
};

QTEST_MAIN(TestWebViewSession)
#include "tst_webview_session.moc"
