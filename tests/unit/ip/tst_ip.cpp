#include "StandinSet.h"

#include "services/database/Database.h"
#include "services/manager/IpManager.h"
#include "state/ip/IPCubit.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/Failure.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using TestSupport::Sandbox;

namespace {

// A loopback address of this test's own, so the host probe can own the fixed port 5500 while
// other tests run.
QString freshLoopbackAddress()
{
    auto *random = QRandomGenerator::global();
    return QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 250)).arg(random->bounded(1, 250)).arg(random->bounded(2, 250));
}

// The host PC's file service on port 5500 of a loopback address; fails with a status when told.
struct Host {
    Standins::StandinSet set{Standins::StandinOptions{Standins::fixtureDrive()}};
    QString address = freshLoopbackAddress();

    bool start()
    {
        return set.hostFile().listen(IpManager::kPort, QHostAddress(address));
    }
    void answerWith(int status)
    {
        Standins::Fault fault;
        fault.path = QStringLiteral("/auth/generic/offline/file");
        fault.status = status;
        if (status >= 300 && status < 400) {
            // Once, to the very address that answers 200 the second time.
            fault.headers = {{"Location", (set.hostFile().baseUrl() + "/auth/generic/offline/file?file_name=Tarsel").toUtf8()}};
            fault.times = 1;
        }
        set.hostFile().addFault(fault);
    }
};


} // namespace

class TestIp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { IpManager::resetForTesting(); }

    void probe_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("answered");
        QTest::newRow("host answers 200") << true << 0 << true;
        QTest::newRow("host answers 404") << true << 404 << false;
        QTest::newRow("host answers 500") << true << 500 << false;
        QTest::newRow("host redirects to its own 200") << true << 302 << false;
        QTest::newRow("nobody listens") << false << 0 << false;
    }

    void probe()
    {
        QFETCH(bool, listening);
        QFETCH(int, status);
        QFETCH(bool, answered);
        Sandbox sandbox;
        Host host;
        if (listening)
            QVERIFY(host.start());
        if (status)
            host.answerWith(status);
        QCOMPARE(TestSupport::wait(IpManager::validateIpAddress(host.address)), answered);
        QCOMPARE(IpManager::hostAddress(), answered ? host.address : QString());
        if (listening) {
            const auto requests = host.set.hostFile().requests();
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.first().query.queryItemValue(QStringLiteral("file_name")), QStringLiteral("Tarsel"));
        }
    }

    void addressesThatAreNotAHostAreRefusedUnsent_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("with a path") << "127.0.0.1/evil?";
        QTest::newRow("with a port") << "127.0.0.1:80";
        QTest::newRow("with credentials") << "user@127.0.0.1";
        QTest::newRow("empty") << "";
    }

    void addressesThatAreNotAHostAreRefusedUnsent()
    {
        QFETCH(QString, address);
        Sandbox sandbox;
        QVERIFY(!TestSupport::wait(IpManager::validateIpAddress(address)));
        QVERIFY(IpManager::hostAddress().isEmpty());
    }

    void acceptedAddressIsSavedAndTheStateHolderFollows()
    {
        Sandbox sandbox;
        auto &clock = sandbox.manualClock();
        Host host;
        QVERIFY(host.start());
        auto &cubit = sl().get<IPCubit>();
        QStringList states;
        connect(&cubit, &CubitBase::stateChanged, this, [&] { states << cubit.stateName(); });

        cubit.submit(host.address);
        QCOMPARE(states, QStringList{QStringLiteral("IPLoadingState")});
        clock.advance(IpManager::kSettleDelayMs);
        QTRY_COMPARE(states.size(), 2);
        QCOMPARE(states.last(), QStringLiteral("IPLoadedState"));
        QCOMPARE(Database::appData().localServerIP, host.address);
        QCOMPARE(IpManager::hostAddress(), host.address);
    }

    void refusedAddressShowsTheMessageAndKeepsTheSavedOne()
    {
        Sandbox sandbox;
        auto &clock = sandbox.manualClock();
        Database::updateAppData(Database::appData().copyWith({.localServerIP = QStringLiteral("10.0.0.7")}));
        Host host;
        QVERIFY(host.start());
        host.answerWith(404);
        auto &cubit = sl().get<IPCubit>();
        cubit.submit(host.address);
        clock.advance(IpManager::kSettleDelayMs);
        QTRY_VERIFY(cubit.is<IPErrorState>());
        QCOMPARE(cubit.as<IPErrorState>()->message, IpManager::kNoAnswer);
        QCOMPARE(Database::appData().localServerIP, QStringLiteral("10.0.0.7"));
    }

    void startUpCheckClearsTheHostButKeepsTheSavedAddress()
    {
        Sandbox sandbox;
        const QString silent = freshLoopbackAddress(); // nobody listens there
        Database::updateAppData(Database::appData().copyWith({.localServerIP = silent}));
        TestSupport::wait(IpManager::init());
        QVERIFY(IpManager::hostAddress().isEmpty());
        QCOMPARE(Database::appData().localServerIP, silent);
    }
};

QTEST_GUILESS_MAIN(TestIp)
#include "tst_ip.moc"
