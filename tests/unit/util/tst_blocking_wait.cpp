#include "util/BlockingWait.h"
#include "util/Failure.h"

#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {

// A task that ends with 42 or a failure, at once or after a turn of the event loop.
QCoro::Task<int> number(bool fails, bool suspends)
{
    if (suspends) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(std::chrono::milliseconds(10));
        co_await timer;
    }
    if (fails)
        throw Failure(QStringLiteral("the stage failed"));
    co_return 42;
}

QCoro::Task<> nothing(bool fails, bool suspends)
{
    const int value = co_await number(fails, suspends);
    Q_UNUSED(value)
}

} // namespace

// Start-up, fixtures and tests wait on coroutines from plain code. With the QCoro of Debian 12,
// QCoro::waitFor on a task that throws never returns: each row of this table hangs there (the
// test's time-out fails it) and passes with blockingWait.
class TestBlockingWait : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void returnsOrRethrows_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("suspends");
        QTest::newRow("value at once") << false << false;
        QTest::newRow("value after a wait") << false << true;
        QTest::newRow("failure at once") << true << false;
        QTest::newRow("failure after a wait") << true << true;
    }

    void returnsOrRethrows()
    {
        QFETCH(bool, fails);
        QFETCH(bool, suspends);
        try {
            QCOMPARE(blockingWait(number(fails, suspends)), 42);
            QVERIFY(!fails);
        } catch (const Failure &e) {
            QVERIFY(fails);
            QCOMPARE(e.text(), QStringLiteral("the stage failed"));
        }
        try {
            blockingWait(nothing(fails, suspends));
            QVERIFY(!fails);
        } catch (const Failure &e) {
            QVERIFY(fails);
        }
    }

    // A result that cannot be default-constructed or copied comes back as it was made.
    void moveOnlyResult()
    {
        auto make = []() -> QCoro::Task<std::unique_ptr<int>> { co_return std::make_unique<int>(7); };
        QCOMPARE(*blockingWait(make()), 7);
    }
};

QTEST_GUILESS_MAIN(TestBlockingWait)
#include "tst_blocking_wait.moc"
