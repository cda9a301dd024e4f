/*
 * Switches a simulated network on and off and checks three reactions: what counts as connected,
 * which values a stream delivers, and when a report synchronisation pass starts. Each test builds
 * its own OnlineSandbox before it touches a service, so the state it sets is in place when the
 * service starts. Passes are counted through a text in the captured log, so the LogCapture has to
 * exist before the step it observes.
 */
#include "OnlineSandbox.h"

#include "services/api/ApiService.h"
#include "services/api/ConnectivityMonitor.h"
#include "services/api/NetworkInfo.h"
#include "services/api/RemoteApiService.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kPass = QStringLiteral("Report synchronisation pass");
}

class TestConnectivity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkInternet_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("connected");
        QTest::newRow("none only") << QStringList{"none"} << false;
        QTest::newRow("no kinds at all") << QStringList{} << false;
        // The kind of link alone decides: no reachability is probed, so this row counts as
        // connected.
        QTest::newRow("ethernet without internet access") << QStringList{"ethernet"} << true;
        QTest::newRow("mobile") << QStringList{"mobile"} << true;
        QTest::newRow("none beside wifi") << QStringList{"none", "wifi"} << true;
    }
    void checkInternet()
    {
        QFETCH(QStringList, kinds);
        QFETCH(bool, connected);
        OnlineSandbox online;
        online.connectivity().setKinds(kinds);
        QCOMPARE(NetworkInfo::checkInternet(), connected);
    }

    void streamGivesCurrentValueThenChanges()
    {
        OnlineSandbox online;
        online.connectivity().setOnline(false);
        ConnectivityStream stream;
        QSignalSpy values(&stream, &ConnectivityStream::value);
        // The first value comes through the event loop, so the spy attached above still catches
        // it. The changes below wait for it, which keeps the order of values fixed.
        QVERIFY(values.wait());
        online.connectivity().setOnline(true);
        // Already online, yet a new kind of link gives a second true: repeats are passed on, not
        // merged.
        online.connectivity().setKinds({QStringLiteral("wifi")});
        online.connectivity().setOnline(false);
        QList<bool> seen;
        for (const auto &value : values)
            seen << value.at(0).toBool();
        QCOMPARE(seen, (QList<bool>{false, true, true, false}));
    }

    // The two process-long listeners: a saved record starts a pass only while a network is up;
    // every "connected" value of the connectivity stream starts one.
    void listenersStartSyncPasses()
    {
        OnlineSandbox online;
        LogCapture log;
        online.connectivity().setOnline(false);
        TestSupport::wait(ApiService::loadService());
        // Lets pending events run while the network is still down, so that a late first value is
        // not counted as a change later.
        QTest::qWait(0);
        auto &channel = RemoteApiService::syncReportController();
        channel.add();
        QCOMPARE(log.count(kPass), 0);

        online.connectivity().setOnline(true);
        QCOMPARE(log.count(kPass), 1);
        channel.add();
        channel.add();
        // One pass from going online plus one for each of the two records makes three.
        QCOMPARE(log.count(kPass), 3);
        online.connectivity().setOnline(false);
        channel.add();
        QCOMPARE(log.count(kPass), 3);
    }

    void startUpPassWhenOnline()
    {
        OnlineSandbox online;
        LogCapture log;
        online.connectivity().setOnline(true);
        TestSupport::wait(ApiService::loadService());
        // Polls, because the stream's first value arrives only after loadService has finished.
        QTRY_COMPARE(log.count(kPass), 1);
        QVERIFY(RemoteApiService::zeltoRemote().hasInterceptor());
    }
};

QTEST_GUILESS_MAIN(TestConnectivity)
#include "tst_connectivity.moc"
