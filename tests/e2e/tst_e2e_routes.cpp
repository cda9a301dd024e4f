#include "support/AppDriver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Every route of the route table that needs no arguments opens a screen of its own in every
// mode: none shows the not-found page. Routes whose screens need an item to show (subject, STEM,
// category report, players, practice, stream) are opened by their own end-to-end runs with real
// arguments; opened without them (a broken link, a damaged saved route) they must still leave
// the program running.
class TestE2ERoutes : public QObject {
    Q_OBJECT

    // Every path but the not-found page's own and the splash screen's: the run starts on the
    // splash screen, and a splash opened again would start the start-up decision anew.
    static QStringList paths()
    {
        return {"/pathnotfound", "/ipinput", "/auth", "/userdetail", "/userdetailsonline", "/board",
                "/class", "/language", "/dashboard", "/reports", "/profile", "/howtheappworks", "/contactus",
                "/faq", "/search"};
    }
    // Screens that live on other branches of this release; each leaves the list once it is here.
    static QStringList comingElsewhere() { return {}; }

    static QByteArray configOfMode(const QString &mode)
    {
        QFile shipped(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(QStringLiteral("configuration/debug.json")));
        if (!shipped.open(QIODevice::ReadOnly))
            return {};
        QJsonObject config = QJsonDocument::fromJson(shipped.readAll()).object();
        config.insert(QStringLiteral("type"), mode);
        return QJsonDocument(config).toJson();
    }

    // The shipped installation settings without the online how-the-app-works guide.
    static QByteArray installationWithoutGuide()
    {
        QFile shipped(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(QStringLiteral("configuration/installation.json")));
        if (!shipped.open(QIODevice::ReadOnly))
            return {};
        QJsonObject settings = QJsonDocument::fromJson(shipped.readAll()).object();
        settings.remove(QStringLiteral("how_the_app_works_guide_url"));
        return QJsonDocument(settings).toJson();
    }

private Q_SLOTS:
    void noRouteShowsTheNotFoundPage_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("standalone") << "standalone";
        QTest::newRow("serverclient") << "serverclient";
        QTest::newRow("online") << "online";
    }
    void noRouteShowsTheNotFoundPage()
    {
        QFETCH(QString, mode);
        AppDriver app;
        AppDriver::Options options;
        options.config = configOfMode(mode);
        QVERIFY(!options.config.isEmpty());
        // Online this run has no guide (the sign-in walk shows one): the page says so.
        const bool online = mode == QLatin1String("online");
        if (online) {
            options.installation = installationWithoutGuide();
            QVERIFY(!options.installation.isEmpty());
        }
        QVERIFY2(app.start(options), qPrintable(app.log()));
        QCOMPARE(app.route(), QStringLiteral("/splash"));
        QVERIFY(!app.isShown(QStringLiteral("Error404Page")));
        // Let the splash decide first, so its decision does not replace a route opened here.
        for (int i = 0; i < 100 && app.route() == QLatin1String("/splash"); ++i)
            QTest::qWait(100);

        QStringList notFound;
        for (const QString &path : paths()) {
            const QJsonObject answer = app.send({{"cmd", "push"}, {"route", path}, {"arguments", QJsonObject{}}});
            QVERIFY2(answer.value(QStringLiteral("ok")).toBool(), qPrintable(path));
            QVERIFY2(app.waitRoute(path), qPrintable(path + QStringLiteral(": ") + app.route()));
            QTest::qWait(200);
            if (app.isShown(QStringLiteral("Error404Page")))
                notFound << path;
            if (online && path == QLatin1String("/howtheappworks")) {
                QVERIFY(app.waitShown(QStringLiteral("howAppWorksMessage")));
                QCOMPARE(app.property(QStringLiteral("howAppWorksMessage"), QStringLiteral("text")).toString(),
                         QStringLiteral("The guide to how the app works has not been set up on this computer. Please ask "
                                        "your teacher or school for help."));
            }
            // The help pages and the profile as each mode shows them.
            if (QStringList{"/howtheappworks", "/contactus", "/faq", "/profile"}.contains(path)) {
                QTest::qWait(800);
                const QString name = QStringLiteral("routes-") + mode + QString(path).replace(u'/', u'-');
                app.screenshot(name + QStringLiteral("-1366x768"));
                app.resize(1920, 1080);
                QTest::qWait(600);
                app.screenshot(name + QStringLiteral("-1920x1080"));
                app.resize(1366, 768);
                QTest::qWait(300);
            }
        }
        app.stop();
        QCOMPARE(notFound, comingElsewhere());
    }

    void routesOpenedWithoutTheirArgumentsKeepTheProgramRunning()
    {
        AppDriver app;
        QVERIFY2(app.start(), qPrintable(app.log()));
        for (int i = 0; i < 100 && app.route() == QLatin1String("/splash"); ++i)
            QTest::qWait(100);
        const QJsonArray routes = app.send({{"cmd", "routes"}}).value(QStringLiteral("routes")).toArray();
        QVERIFY(!routes.isEmpty());
        int opened = 0;
        for (const auto &route : routes) {
            const QString path = route.toObject().value(QStringLiteral("path")).toString();
            if (route.toObject().value(QStringLiteral("arguments")).toArray().isEmpty() || path == QLatin1String("/splash"))
                continue;
            const QJsonObject answer = app.send({{"cmd", "push"}, {"route", path}, {"arguments", QJsonObject{}}});
            QVERIFY2(answer.value(QStringLiteral("ok")).toBool(), qPrintable(path + QStringLiteral("\n") + app.log().right(3000)));
            QTest::qWait(500);
            // Still answering after the screen's first moments.
            QVERIFY2(!app.route().isEmpty(), qPrintable(path + QStringLiteral("\n") + app.log().right(3000)));
            ++opened;
        }
        QVERIFY(opened > 0);
        app.stop();
    }
};

QTEST_GUILESS_MAIN(TestE2ERoutes)
#include "tst_e2e_routes.moc"
