#include "services/manager/IpManager.h"
#include "state/ip/IPCubit.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/Failure.h"

#include <QTest>

class TestIp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void a_validate()
    {
        TestSupport::Sandbox sandbox;
        QVERIFY(!TestSupport::wait(IpManager::validateIpAddress(QStringLiteral("127.0.0.1"))));
    }
    void b_delay()
    {
        TestSupport::Sandbox sandbox;
        TestSupport::wait(Clock::instance().delay(100));
    }
    void c_manager()
    {
        TestSupport::Sandbox sandbox;
        QVERIFY_THROWS_EXCEPTION(Failure, TestSupport::wait(IpManager::setIPAddress(QStringLiteral("127.0.0.1"))));
    }
    void d_cubitAwaited()
    {
        TestSupport::Sandbox sandbox;
        auto &cubit = sl().get<IPCubit>();
        TestSupport::wait(cubit.setIpAddress(QStringLiteral("127.0.0.1")));
        QVERIFY(cubit.is<IPErrorState>());
    }
    void e_submitWithoutHost()
    {
        TestSupport::Sandbox sandbox;
        auto &cubit = sl().get<IPCubit>();
        cubit.submit(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY_WITH_TIMEOUT(cubit.is<IPErrorState>(), 10000);
    }
};

QTEST_GUILESS_MAIN(TestIp)
#include "tst_ip.moc"
