#include "support/AppDriver.h"
#include "support/StoreOf.h"

#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QJsonArray>
#include <QTest>

namespace {

// A signed-in pupil of class 7 on the demo drive, as an earlier run would have left the store.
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

bool startOnDashboard(AppDriver &app, const QProcessEnvironment &environment = {})
{
    seedPupil(app);
    return app.start({.extraEnvironment = environment}) && app.waitRoute(QStringLiteral("/dashboard"), 30000);
}

// Opens the route as a tap would and waits for its screen to settle; the path shown after it
// (a screen may send the pupil on at once, as the splash does).
QString open(AppDriver &app, const QString &path)
{
    app.send({{QStringLiteral("cmd"), QStringLiteral("push")}, {QStringLiteral("route"), path}});
    app.waitRoute(path, 8000);
    QTest::qWait(900); // the screen's entrance and its pictures
    return app.route();
}

// The routes whose screens open without arguments; a screen that takes arguments (a subject, a
// content item) shows what a tap hands it and is opened by its own flow's tests.
QStringList routePaths(AppDriver &app)
{
    QStringList paths;
    for (const auto &route : app.send({{QStringLiteral("cmd"), QStringLiteral("routes")}}).value(QStringLiteral("routes")).toArray()) {
        if (route.toObject().value(QStringLiteral("arguments")).toArray().isEmpty())
            paths << route.toObject().value(QStringLiteral("path")).toString();
    }
    return paths;
}

QString fileNameOf(const QString &path) { return QString(path).remove(0, 1).replace(u'/', u'-'); }

} // namespace

// Every screen of the route table as assistive technology and the keyboard meet it: each control
// a pupil can operate has an accessible name, and Tab brings the focus to every control.
class TestE2EAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyScreenNamesItsControls()
    {
        AppDriver app;
        QVERIFY2(startOnDashboard(app), qPrintable(app.log()));
        QStringList paths = routePaths(app);
        QVERIFY(paths.contains(QStringLiteral("/dashboard")));
        paths.removeAll(QStringLiteral("/dashboard"));
        paths.prepend(QStringLiteral("/dashboard"));

        QStringList faults;
        int controls = 0;
        for (const auto &path : paths) {
            const QString shown = path == QStringLiteral("/dashboard") ? app.route() : open(app, path);
            QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("the program stopped answering after %1\n%2").arg(path, app.log())));
            app.screenshot(QStringLiteral("a11y-") + fileNameOf(path));
            const QJsonObject audit = app.send({{QStringLiteral("cmd"), QStringLiteral("accessibility")}});
            QVERIFY2(audit.value(QStringLiteral("ok")).toBool(), qPrintable(path));
            controls += audit.value(QStringLiteral("controls")).toArray().size();
            for (const auto &entry : audit.value(QStringLiteral("unnamed")).toArray()) {
                const QJsonObject control = entry.toObject();
                faults << QStringLiteral("%1 (shown: %2): %3 %4 has no name")
                              .arg(path, shown, control.value(QStringLiteral("role")).toString(),
                                   control.value(QStringLiteral("object")).toString());
            }
        }
        faults.removeDuplicates();
        qInfo("%lld routes, %d controls seen", qlonglong(paths.size()), controls);
        QVERIFY(controls > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void keyboardReachesEveryControl_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *path : {"/dashboard", "/reports", "/howtheappworks", "/contactus", "/faq"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void keyboardReachesEveryControl()
    {
        QFETCH(QString, path);
        AppDriver app;
        QVERIFY2(startOnDashboard(app), qPrintable(app.log()));
        if (path != QStringLiteral("/dashboard"))
            QCOMPARE(open(app, path), path);
        const QJsonObject tabbed = app.send({{QStringLiteral("cmd"), QStringLiteral("tabthrough")}, {QStringLiteral("maxSteps"), 300}});
        QVERIFY2(tabbed.value(QStringLiteral("ok")).toBool(), qPrintable(app.log()));
        QStringList missed;
        for (const auto &item : tabbed.value(QStringLiteral("missed")).toArray())
            missed << item.toString();
        QVERIFY2(!tabbed.value(QStringLiteral("reached")).toArray().isEmpty(), "Tab focused nothing");
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("never focused by Tab on %1:\n%2").arg(path, missed.join(u'\n'))));
    }

    // The layout at 200 % on a 1920 x 1080 screen, for a person to look at.
    void screensAtDoubleScale()
    {
        AppDriver app;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        QVERIFY2(startOnDashboard(app, environment), qPrintable(app.log()));
        QVERIFY(app.resize(960, 540)); // 1920 x 1080 device pixels
        QTest::qWait(1500);
        QVERIFY(!app.screenshot(QStringLiteral("scale200-dashboard")).isEmpty());
        for (const char *path : {"/reports", "/howtheappworks", "/contactus"}) {
            QCOMPARE(open(app, QString::fromLatin1(path)), QString::fromLatin1(path));
            QVERIFY(!app.screenshot(QStringLiteral("scale200-") + fileNameOf(QString::fromLatin1(path))).isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestE2EAccessibility)
#include "tst_e2e_accessibility.moc"
