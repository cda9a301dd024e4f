#include "config/Environment.h"
#include "services/database/Database.h"
#include "StoredFixtures.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kRounds = 20;

// "<round>-<i>" as a pair that orders writes in time.
std::pair<int, int> writeOrder(const QString &key)
{
    const auto parts = key.split('-');
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

} // namespace

class TestStoreCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWriterLosesNoCommittedRecord()
    {
        QTemporaryDir dir;
        const QString writer = QDir(qEnvironmentVariable("VELMORA_TEST_BIN_DIR")).filePath("velmora_store_writer");
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("random seed %u", seed);

        QMap<QString, QStringList> committed; // box -> keys announced as committed
        for (int round = 0; round < kRounds; ++round) {
            QProcess process;
            process.start(writer, {dir.path(), QString::number(round)});
            QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
            // Most rounds are killed among the writes, after the first one has been committed;
            // every fourth round may also be killed while the boxes open.
            if (round % 4 != 0)
                process.waitForReadyRead(10'000);
            process.waitForFinished(int(random.bounded(0, 200)));
            process.kill();
            process.waitForFinished();
            QVERIFY2(process.exitStatus() == QProcess::CrashExit,
                     qPrintable("the writer stopped by itself: " + process.readAllStandardError()));

            QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
            lines.removeLast(); // the tail after the last newline may be cut off
            for (const QByteArray &line : lines) {
                const auto parts = QString::fromUtf8(line).split(' ');
                committed[parts.value(0)].append(parts.value(1));
            }
        }
        QVERIFY2(committed.value(Boxes::contentReport).size() > kRounds / 2,
                 "too few writes were committed for the test to mean much");

        Environment::setLocalDataDirectoryForTesting(dir.path());
        Database::resetForTesting();
        Database::loadAdapters();
        const auto &reports = Database::getBox<LocalReport>(Boxes::contentReport);
        const auto &users = Database::getBox<User>(Boxes::user);
        const auto &categories = Database::getBox<CategoryLocalReport>(Boxes::categoryReport);
        for (const QString &key : committed.value(Boxes::contentReport))
            QVERIFY2(reports.get(key) == StoredFixtures::localReport(key), qPrintable(key));
        for (const QString &key : committed.value(Boxes::user))
            QVERIFY2(users.get(key) == StoredFixtures::user(key), qPrintable(key));
        for (const QString &key : committed.value(Boxes::categoryReport))
            QVERIFY2(categories.get(key) == StoredFixtures::categoryReport(key, 8, 4), qPrintable(key));
        // Records committed but not yet announced when the kill came are whole as well.
        QCOMPARE(reports.values().size(), reports.size());
        QCOMPARE(users.values().size(), users.size());
        QCOMPARE(categories.values().size(), categories.size());

        // The installation record is the last announced one or a later one, never a mix.
        Database::getApplicationData();
        const QString stored = Database::appData().appID.mid(2); // appID is "f1" + key
        QVERIFY(Database::appData() == StoredFixtures::application(stored));
        QVERIFY(writeOrder(stored) >= writeOrder(committed.value(Boxes::application).last()));
        Database::resetForTesting();
    }
};

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "tst_store_crash.moc"
