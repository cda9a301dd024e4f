#include "config/Environment.h"
#include "services/database/BoxFile.h"
#include "services/database/Database.h"
#include "services/database/Quarantine.h"
#include "services/database/UnreadableBoxFile.h"
#include "StoreWrites.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>

using StoreWrites::Contents;
using StoreWrites::Write;

namespace {

constexpr int kRounds = 20;

QString writerProgram() { return QDir(qEnvironmentVariable("VELMORA_TEST_BIN_DIR")).filePath("velmora_store_writer"); }

// What the writer reported: the writes it finished, and the one it had begun when it stopped.
struct Reported {
    QList<Write> done;
    std::optional<Write> begun;
    QStringList other; // any other complete line
};

Reported parse(const QByteArray &output)
{
    Reported reported;
    QList<QByteArray> lines = output.split('\n');
    lines.removeLast(); // the tail after the last newline may be cut off
    for (const QByteArray &raw : std::as_const(lines)) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("begin "))) {
            reported.begun = Write::fromText(line.mid(6));
        } else if (line == QLatin1String("done") && reported.begun) {
            reported.done.append(*reported.begun);
            reported.begun.reset();
        } else {
            reported.other.append(line);
        }
    }
    return reported;
}

// Every box as the file on disk holds it, read as the next start of the program would find it.
// A box file that cannot be read fails here (BoxFile throws).
Contents stored(const QString &directory)
{
    Contents contents;
    for (const QString &box : StoreWrites::boxes()) {
        if (QFileInfo::exists(BoxFiles::filePath(directory, box)))
            contents[box] = BoxFile(directory, box).entries();
        else
            contents[box] = {};
    }
    return contents;
}

Contents empty()
{
    Contents contents;
    for (const QString &box : StoreWrites::boxes())
        contents[box] = {};
    return contents;
}

// The first box whose contents differ, for the failure message.
QString difference(const Contents &expected, const Contents &actual)
{
    for (const QString &box : StoreWrites::boxes()) {
        if (expected.value(box) != actual.value(box)) {
            QStringList want, have;
            for (const auto &entry : expected.value(box))
                want << entry.first;
            for (const auto &entry : actual.value(box))
                have << entry.first;
            return QStringLiteral("box %1: expected keys [%2], stored [%3]").arg(box, want.join(u' '), have.join(u' '));
        }
    }
    return {};
}

} // namespace

class TestStoreCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The writer makes every kind of write the program makes and is killed at random moments.
    // After each kill the boxes hold exactly the writes it reported finished, plus at most the
    // one it had begun, whole: no box unreadable, no committed write lost, no write half-done.
    void killedWriterLosesNoCommittedWrite()
    {
        QTemporaryDir dir;
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("random seed %u", seed);

        Contents expected = empty();
        QMap<Write::Kind, int> committed;
        int caughtHalfWay = 0;
        for (int round = 0; round < kRounds; ++round) {
            QProcess process;
            process.start(writerProgram(), {dir.path(), QString::number(round)});
            QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
            // Most rounds are killed among the writes, after a random number of them has been
            // committed (counted, not timed: a slow build writes slowly); every fourth round may
            // also be killed while the boxes open.
            QByteArray output;
            if (round % 4 != 0) {
                const int writes = int(random.bounded(1, 40)); // removals come from the 17th write on
                while (output.count("\ndone\n") < writes && process.waitForReadyRead(10'000))
                    output += process.readAllStandardOutput();
            }
            process.waitForFinished(int(random.bounded(0, 20)));
            process.kill();
            process.waitForFinished();
            QVERIFY2(process.exitStatus() == QProcess::CrashExit,
                     qPrintable("the writer stopped by itself: " + process.readAllStandardError()));

            const Reported reported = parse(output + process.readAllStandardOutput());
            QVERIFY2(reported.other.isEmpty(), qPrintable(reported.other.join(u'\n')));
            for (const Write &write : reported.done) {
                expected = StoreWrites::applied(expected, write);
                ++committed[write.kind];
            }
            const Contents actual = [&] {
                try {
                    return stored(dir.path());
                } catch (const std::exception &e) {
                    qWarning("%s", qPrintable(failureText(e)));
                    return Contents{};
                }
            }();
            QVERIFY2(!actual.isEmpty(), qPrintable(QStringLiteral("seed %1, round %2: a box cannot be read").arg(seed).arg(round)));
            if (actual != expected && reported.begun) {
                const Contents withBegun = StoreWrites::applied(expected, *reported.begun);
                if (actual == withBegun) {
                    expected = withBegun; // committed, only not yet reported
                    ++caughtHalfWay;
                }
            }
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("seed %1, round %2, after %3: %4")
                                                        .arg(seed)
                                                        .arg(round)
                                                        .arg(reported.begun ? reported.begun->toText() : QStringLiteral("-"),
                                                             difference(expected, actual))));
        }
        qInfo("committed: %d puts, %d removals, %d boxes emptied; %d kills after a commit it had not reported",
              committed.value(Write::Kind::put), committed.value(Write::Kind::remove),
              committed.value(Write::Kind::clear), caughtHalfWay);
        QVERIFY2(committed.value(Write::Kind::put) > kRounds && committed.value(Write::Kind::remove) > 0
                     && committed.value(Write::Kind::clear) > 0,
                 "too few writes of some kind were committed for the test to mean much");

        // The program's own reading of the boxes finds every record whole, nothing set aside.
        Environment::setLocalDataDirectoryForTesting(dir.path());
        Database::resetForTesting();
        Database::loadAdapters();
        QCOMPARE(Database::getBox<LocalReport>(Boxes::contentReport).values().size(), expected[Boxes::contentReport].size());
        QCOMPARE(Database::getBox<User>(Boxes::user).values().size(), expected[Boxes::user].size());
        QCOMPARE(Database::getBox<SubjectLocalReport>(Boxes::subjectReport).values().size(),
                 expected[Boxes::subjectReport].size());
        QCOMPARE(Database::getBox<CategoryLocalReport>(Boxes::categoryReport).values().size(),
                 expected[Boxes::categoryReport].size());
        Database::getApplicationData();
        QCOMPARE(encodeRecord(Database::appData()), expected[Boxes::application].value(0).second);
        QVERIFY(Quarantine::boxes().isEmpty());
        Database::resetForTesting();
    }

    // A full disk (here: a limit on the size of the files the writer may write): the write that
    // meets it fails as a failure naming the box, never as a success; every record committed
    // before stays readable, in the writer and at the next start, and the box is not damaged.
    void fullDiskFailsTheWriteAndKeepsTheRest()
    {
        QTemporaryDir dir;
        constexpr rlim_t kFileSizeLimit = 384 * 1024;
        QProcess process;
        process.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of killing it
            const rlimit limit{kFileSizeLimit, kFileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(writerProgram(), {dir.path(), QStringLiteral("full"), QStringLiteral("fill")});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        QVERIFY2(process.waitForFinished(60'000), "the writer did not end");
        const QByteArray errors = process.readAllStandardError();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 3,
                 qPrintable(QStringLiteral("exit %1: %2").arg(process.exitCode()).arg(QString::fromUtf8(errors))));
        const Reported reported = parse(process.readAllStandardOutput());
        QVERIFY2(reported.done.size() > 3, "the limit was met before anything was committed");
        QVERIFY(reported.begun); // the write that failed
        QCOMPARE(reported.other.size(), 2);
        QVERIFY2(reported.other[0].startsWith(QLatin1String("failed Box \"categoryReport\"")), qPrintable(reported.other[0]));
        QCOMPARE(reported.other[1], QStringLiteral("readable %1").arg(reported.done.size()));

        Contents expected = empty();
        for (const Write &write : reported.done)
            expected = StoreWrites::applied(expected, write);
        QCOMPARE(stored(dir.path()), expected);
        Environment::setLocalDataDirectoryForTesting(dir.path());
        Database::resetForTesting();
        Database::loadAdapters();
        QCOMPARE(Database::getBox<CategoryLocalReport>(Boxes::categoryReport).values().size(), reported.done.size());
        QVERIFY(Quarantine::boxes().isEmpty());
        // With room again, the box takes writes as before.
        Database::putDataToBox(Boxes::categoryReport, StoredFixtures::categoryReport(QStringLiteral("later")),
                               QStringLiteral("later"));
        QCOMPARE(Database::getBox<CategoryLocalReport>(Boxes::categoryReport).size(), reported.done.size() + 1);
        Database::resetForTesting();
    }
};

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "tst_store_crash.moc"
