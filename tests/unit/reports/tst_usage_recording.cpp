/*
 * Saves usage records through the real services into a sandboxed store and checks the three boxes
 * they reach: single records, aggregates per subject and category, and aggregates per category.
 * The table-driven cases are short text cells: save() turns a cell into a pupil and a finished
 * save, and two readers turn the stored aggregates back into text, so expected and actual are
 * compared as plain lists. Other tests call the services directly to check one record's fields, an
 * empty category and overlapping saves. The last one kills a separate writer process repeatedly
 * and then opens the store it left behind.
 */
#include "UsageFixtures.h"

#include "config/Environment.h"
#include "models/CategoryLocalReport.h"
#include "services/api/LocalApiService.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "services/media/MediaService.h"
#include "support/TestSupport.h"
#include "util/Clock.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using TestSupport::Sandbox;
using namespace UsageFixtures;

namespace {

// One save as a table cell: "<subject> <category> <class> <ms>".
void save(const QString &cell)
{
    // All four fields are indexed without a check, so a cell needs exactly four, separated by
    // single spaces. "maths video_lessons 6 1000" saves item "imaths" for class 6 with 1000 ms;
    // cells with the same subject therefore share one item id.
    const QStringList part = cell.split(u' ');
    // The pupil is replaced before every save, so one sandbox can hold records of several classes.
    UserMgr::replaceUser(pupil(part[2]));
    TestSupport::wait(LocalApiService::saveLocalReport(category(part[1]), item(QStringLiteral("i") + part[0]),
                                                       subject(part[0]), part[3].toLongLong()));
}

// "<subject> <category> <class>: <ms> ms, <n> records" for every subject aggregate, key order.
QStringList subjectAggregates()
{
    QStringList lines;
    for (const auto &report : Database::getBox<SubjectLocalReport>(Boxes::subjectReport).values()) {
        // The first arg() fills %1 to %3 in one pass, the next two fill %4 and %5. The category is
        // read from the first record; value(0) yields a default record for an empty list, so an
        // aggregate without records prints a blank category instead of crashing.
        lines << QStringLiteral("%1 %2 %3: %4 ms, %5 records")
                     .arg(QString::fromStdString(std::string(report.subject.at("id").as_string())),
                          report.reports.value(0).categoryID, report.classID)
                     .arg(report.subjectTimeSpent)
                     .arg(report.reports.size());
    }
    return lines;
}

// "<category> <class>: <subject> (<ms> ms, <n> records), …" for every category aggregate.
QStringList categoryAggregates()
{
    QStringList lines;
    // The lists are compared in order, so both the aggregates and the subject entries inside each
    // one have to come back in order of first use.
    for (const auto &report : Database::getBox<CategoryLocalReport>(Boxes::categoryReport).values()) {
        QStringList entries;
        for (const auto &entry : report.subjectReports)
            entries << QStringLiteral("%1 (%2 ms, %3 records)")
                           .arg(QString::fromStdString(std::string(entry.subject.at("id").as_string())))
                           .arg(entry.subjectTimeSpent)
                           .arg(entry.reports.size());
        lines << QStringLiteral("%1 %2: %3").arg(report.categoryID, report.classID, entries.join(QStringLiteral(", ")));
    }
    return lines;
}

} // namespace

class TestUsageRecording : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also after a failed one, so
    // the report channel is reset before the next case listens to it.
    void cleanup() { RemoteApiService::resetForTesting(); }

    // How records fold into the aggregates: a subject aggregate per subject and category (and
    // class), a category aggregate whose subject entry keeps its first time but takes every
    // record. Each save is announced once on the report channel.
    void aggregates_data()
    {
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<QStringList>("categories");
        QTest::newRow("first record")
            << QStringList{"maths video_lessons 6 1000"} << QStringList{"maths video_lessons 6: 1000 ms, 1 records"}
            << QStringList{"video_lessons 6: maths (1000 ms, 1 records)"};
        // The two aggregates differ on purpose: the subject aggregate adds up 1000 + 500 = 1500
        // ms, while the category's entry stays at 1000 ms and only its record count rises to 2.
        QTest::newRow("second record of the same subject and category")
            << QStringList{"maths video_lessons 6 1000", "maths video_lessons 6 500"}
            << QStringList{"maths video_lessons 6: 1500 ms, 2 records"}
            << QStringList{"video_lessons 6: maths (1000 ms, 2 records)"};
        QTest::newRow("same subject under two categories")
            << QStringList{"maths video_lessons 6 1000", "maths audio_books 6 300"}
            << QStringList{"maths video_lessons 6: 1000 ms, 1 records", "maths audio_books 6: 300 ms, 1 records"}
            << QStringList{"video_lessons 6: maths (1000 ms, 1 records)", "audio_books 6: maths (300 ms, 1 records)"};
        // Science comes back after maths, yet keeps its first place. Its subject aggregate holds
        // 200 + 50 = 250 ms, its category entry the first 200 ms with 2 records.
        QTest::newRow("two subjects in one category, in order of first use")
            << QStringList{"science video_lessons 6 200", "maths video_lessons 6 100", "science video_lessons 6 50"}
            << QStringList{"science video_lessons 6: 250 ms, 2 records", "maths video_lessons 6: 100 ms, 1 records"}
            << QStringList{"video_lessons 6: science (200 ms, 2 records), maths (100 ms, 1 records)"};
        QTest::newRow("a class switch keeps the old class's aggregates")
            << QStringList{"maths video_lessons 6 1000", "maths video_lessons 7 200"}
            << QStringList{"maths video_lessons 6: 1000 ms, 1 records", "maths video_lessons 7: 200 ms, 1 records"}
            << QStringList{"video_lessons 6: maths (1000 ms, 1 records)", "video_lessons 7: maths (200 ms, 1 records)"};
    }
    void aggregates()
    {
        QFETCH(QStringList, saves);
        QFETCH(QStringList, subjects);
        QFETCH(QStringList, categories);
        Sandbox sandbox;
        // The spy has to exist before the first save, since it only counts signals emitted after
        // it is connected.
        QSignalSpy announced(&RemoteApiService::syncReportController(), &SyncReportChannel::added);
        for (const QString &cell : saves)
            save(cell);
        QCOMPARE(subjectAggregates(), subjects);
        QCOMPARE(categoryAggregates(), categories);
        // Records are not merged even when subject, category and item repeat: one stored record
        // per cell.
        QCOMPARE(Database::getBox<LocalReport>(Boxes::contentReport).size(), saves.size());
        QCOMPARE(announced.size(), saves.size());
    }

    void videoRecordCarriesThePupilItemAndTime()
    {
        Sandbox sandbox;
        auto &clock = sandbox.manualClock();
        UserMgr::replaceUser(pupil());
        const qint64 start = clock.nowMs();
        // The start time is taken before the clock moves, so the recorded time is exactly now
        // minus start, 4321 ms.
        clock.advance(4321);
        TestSupport::wait(MediaService::saveVideo(Category::fromId(QStringLiteral("video_lessons")), item(QStringLiteral("v1")),
                                                  subject(QStringLiteral("maths")), start));
        const auto records = Database::getBox<LocalReport>(Boxes::contentReport).entries();
        // A failed comparison leaves the test here, so first() is not reached on an empty list.
        QCOMPARE(records.size(), 1);
        const auto &[key, record] = records.first();
        QCOMPARE(key, QString::number(clock.nowMs()));
        // The whole text is compared, so field order and number format count too: mastery and
        // marks are written as doubles (0E0), the page counts as integers (0). The key doubles as
        // the record's timestamp.
        QCOMPARE(record.toJson(), QStringLiteral(
            R"({"timestamp":"%1","board":"cbse","language":"english","class":"6","category_id":"video_lessons",)"
            R"("content_id":"v1","content_name":"Item v1","time":4321,"user_id":"u1","platform_type":"windows",)"
            R"("mastery":0E0,"topic_name":"Fractions","topicID":"t_fractions","username":"Asha Rao",)"
            R"("content_type":"video","pages_read":0,"total_pages":0,"subject_id":"maths","subject_name":"MATHS","marks":0E0})")
                                      .arg(key));
    }

    void practiceRecordKeepsTwoDecimalsOfMastery()
    {
        Sandbox sandbox;
        UserMgr::replaceUser(pupil());
        TestSupport::wait(LocalApiService::saveLocalReport(Category{std::nullopt, QStringLiteral("practice"), QStringLiteral("Practice")},
                                                           item(QStringLiteral("t_fractions")), subject(QStringLiteral("maths")),
                                                           60'000, 2.0 / 3.0));
        const LocalReport record = Database::getBox<LocalReport>(Boxes::contentReport).values().value(0);
        QCOMPARE(record.categoryID, QStringLiteral("practice"));
        QCOMPARE(record.contentType, QStringLiteral("assessment"));
        // 2/3 = 0.666… is stored as 0.67. QCOMPARE allows only a tiny relative difference for
        // doubles, so an unrounded 0.6667 would fail.
        QCOMPARE(record.mastery, 0.67);
        QCOMPARE(record.totalPages, 0);
        QCOMPARE(record.pagesRead, 0);
    }

    void emptyCategoryStoresAndAnnouncesNothing()
    {
        Sandbox sandbox;
        UserMgr::replaceUser(pupil());
        QSignalSpy announced(&RemoteApiService::syncReportController(), &SyncReportChannel::added);
        TestSupport::wait(LocalApiService::saveLocalReport(Category{}, item(QStringLiteral("v1")), subject(QStringLiteral("maths")), 10));
        QVERIFY(Database::getBox<LocalReport>(Boxes::contentReport).isEmpty());
        QVERIFY(Database::getBox<SubjectLocalReport>(Boxes::subjectReport).isEmpty());
        QCOMPARE(announced.size(), 0);
    }

    // Saves started together, in the same millisecond: both records are kept under keys of their
    // own and both reach the aggregates.
    void savesStartedTogetherAllCount()
    {
        Sandbox sandbox;
        // The manual clock stands still unless advanced, so all three saves see the same time.
        sandbox.manualClock();
        UserMgr::replaceUser(pupil());
        // The tasks are kept and waited for only after all three have started; waiting here would
        // run the saves one after another.
        auto first = LocalApiService::saveLocalReport(category(QStringLiteral("video_lessons")), item(QStringLiteral("a")),
                                                      subject(QStringLiteral("maths")), 100);
        auto second = LocalApiService::saveLocalReport(category(QStringLiteral("video_lessons")), item(QStringLiteral("b")),
                                                       subject(QStringLiteral("maths")), 200);
        auto third = LocalApiService::saveLocalReport(category(QStringLiteral("video_lessons")), item(QStringLiteral("c")),
                                                      subject(QStringLiteral("science")), 400);
        TestSupport::wait(std::move(first));
        TestSupport::wait(std::move(second));
        TestSupport::wait(std::move(third));
        QTRY_COMPARE(LocalApiService::pendingSaves(), 0);
        QCOMPARE(Database::getBox<LocalReport>(Boxes::contentReport).size(), 3);
        // The subject aggregate sums 100 + 200 = 300 ms; the category entry keeps the 100 ms of
        // the save started first, with both records.
        QCOMPARE(subjectAggregates(), (QStringList{"maths video_lessons 6: 300 ms, 2 records", "science video_lessons 6: 400 ms, 1 records"}));
        QCOMPARE(categoryAggregates(), QStringList{"video_lessons 6: maths (100 ms, 2 records), science (400 ms, 1 records)"});
    }

    // A writer killed at random moments: the store opens and reads whole, every save it finished
    // is there with its aggregates, and no aggregate counts a record that is not stored.
    void killedWriterLosesNoSavedRecord()
    {
        // All rounds share this directory, so each writer opens the store that the previous kill
        // left.
        QTemporaryDir dir;
        // The environment variable must name the directory that holds the writer program;
        // otherwise the start check below fails.
        const QString writer = QDir(qEnvironmentVariable("VELMORA_TEST_BIN_DIR")).filePath(QStringLiteral("velmora_usage_writer"));
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        // Logged so that a failing run's kill delays can be generated again.
        qInfo("random seed %u", seed);
        QStringList saved;
        for (int round = 0; round < 12; ++round) {
            QProcess process;
            process.start(writer, {dir.path(), QString::number(round)});
            QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
            // Waits for the first output, so the random delay of 0 to 149 ms starts once the
            // writer is reporting, not while it is still loading.
            process.waitForReadyRead(10'000);
            process.waitForFinished(int(random.bounded(0, 150)));
            process.kill();
            process.waitForFinished();
            // The writer is expected to run until killed; a normal exit means it stopped by
            // itself, and its error output is shown.
            QVERIFY2(process.exitStatus() == QProcess::CrashExit, qPrintable(process.readAllStandardError()));
            QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
            // "a\nb\nc" splits into a, b and c, and c is dropped; if the output ends with a
            // newline, the dropped part is empty.
            lines.removeLast(); // the tail after the last newline may be cut off
            for (const QByteArray &line : lines)
                saved << QString::fromUtf8(line);
        }
        QVERIFY2(saved.size() > 12, "too few saves finished for the test to mean much");

        // The directory is switched before the database state is reset, and the adapters are
        // loaded before the first typed box is read.
        Environment::setLocalDataDirectoryForTesting(dir.path());
        Database::resetForTesting();
        Database::loadAdapters();
        QSet<QString> stored;
        for (const auto &record : Database::getBox<LocalReport>(Boxes::contentReport).values())
            stored.insert(record.contentID);
        QSet<QString> inAggregates;
        for (const auto &report : Database::getBox<SubjectLocalReport>(Boxes::subjectReport).values())
            for (const auto &record : report.reports)
                inAggregates.insert(record.contentID);
        for (const auto &report : Database::getBox<CategoryLocalReport>(Boxes::categoryReport).values())
            QVERIFY(!report.subjectReports.isEmpty());
        for (const QString &id : std::as_const(saved)) {
            // Checked in one direction only: the store may hold more than was reported, as a kill
            // can fall between a finished save and its printed line.
            QVERIFY2(stored.contains(id), qPrintable(id));
            QVERIFY2(inAggregates.contains(id), qPrintable(id));
        }
        QVERIFY(stored.contains(inAggregates));
        Database::resetForTesting();
    }
};

// Runs on a QCoreApplication, which gives the process and the waiting macros an event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestUsageRecording)
#include "tst_usage_recording.moc"
