/*
 * Starts the program through AppDriver, checks the route, the splash item and the size of a saved
 * screenshot, then stops the program and checks its log for the start-up stages.
 */
#include "support/AppDriver.h"

#include <QTest>

// The real program, started as an installation would start it.
class TestE2EStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheSplash()
    {
        AppDriver app;
        QVERIFY2(app.start(), qPrintable(app.log()));
        QCOMPARE(app.route(), QStringLiteral("/splash"));
        QVERIFY(app.waitShown(QStringLiteral("SplashScreen")));
        const QString shot = app.screenshot(QStringLiteral("splash-1366x768"));
        QVERIFY(!shot.isEmpty());
        QCOMPARE(QImage(shot).size(), QSize(1366, 768));
        app.stop();
        // The developer log shows the start-up stages in their order.
        const QString log = app.log();
        const QStringList order{"Stage: UI binding", "Stage: service registry", "Stage: environment",
                                "Stage: services", "Stage: local store", "Stage: state observer installed",
                                "Stage: application shell"};
        qsizetype at = 0;
        for (const auto &stage : order) {
            // Each search starts where the previous stage was found, so a stage logged only before
            // its predecessor gives -1 and fails just like a missing one; the failure message
            // names that stage.
            const auto next = log.indexOf(stage, at);
            QVERIFY2(next >= 0, qPrintable(stage));
            at = next;
        }
    }
};

QTEST_GUILESS_MAIN(TestE2EStartup)
#include "tst_e2e_startup.moc"
