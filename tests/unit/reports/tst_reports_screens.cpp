// What the reports screens show, computed from the aggregates in a sandboxed store: duration
// texts, learning days, which aggregates are the pupil's, the overview's groupings and the texts
// of a record, and the states of the reports state holder.
#include "UsageFixtures.h"

#include "services/api/LocalApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/reports/ReportFormats.h"
#include "state/reports/ReportsCubit.h"
#include "state/router/AppRouter.h"
#include "support/TestSupport.h"
#include "texts/Bilingual.h"
#include "util/Clock.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

using namespace UsageFixtures;
using namespace ReportFormats;

namespace {

qint64 localMs(int day, int hour) { return QDateTime(QDate(2026, 3, day), QTime(hour, 0)).toMSecsSinceEpoch(); }

// Saves one use at the clock's time: "<subject> <category> <ms>[ mastery[ pages/total]]".
void save(const QString &cell)
{
    const QStringList p = cell.split(u' ');
    const double mastery = p.value(3).toDouble();
    const QStringList pages = p.value(4).split(u'/');
    TestSupport::wait(LocalApiService::saveLocalReport(category(p[1]), item(p[0] + QStringLiteral("-item")), subject(p[0]),
                                                       p[2].toLongLong(), mastery, pages.value(0).toLongLong(),
                                                       pages.value(1).toLongLong()));
}


QStringList rowsOf(ReportRows *rows, const QByteArrayList &roles)
{
    QStringList lines;
    for (int r = 0; r < rows->count(); ++r) {
        QStringList cells;
        for (const auto &role : roles)
            cells << rows->value(r, role).toString();
        lines << cells.join(u'|');
    }
    return lines;
}

} // namespace

class TestReportsScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void durations_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("text");
        const qint64 day25h = (25 * 3600 + 61) * 1000LL;
        QTest::newRow("59.999 s reduced") << 59'999LL << "reduceTxt" << "59s";
        QTest::newRow("59.999 s default") << 59'999LL << "" << "0h 00m 59s";
        QTest::newRow("59.999 s without text") << 59'999LL << "withoutTxt" << "00:59";
        QTest::newRow("25 h 1 m 1 s default") << day25h << "" << "1 Days";
        QTest::newRow("25 h 1 m 1 s reduced") << day25h << "reduceTxt" << "25h 01m 01s";
        QTest::newRow("25 h 1 m 1 s without text") << day25h << "withoutTxt" << "1";
        QTest::newRow("65 s reduced") << 65'000LL << "reduceTxt" << "01m 05s";
        QTest::newRow("5 s reduced") << 5'000LL << "reduceTxt" << "05s";
        QTest::newRow("9 m 59 s reduced") << 599'000LL << "reduceTxt" << "09m 59s";
        QTest::newRow("1 h 2 m 3 s without text") << 3'723'000LL << "withoutTxt" << "1:02:03";
        QTest::newRow("1 h 2 m 3 s other style") << 3'723'000LL << "anything" << "1h 02m 03s";
        QTest::newRow("zero") << 0LL << "" << "0h 00m 00s";
        QTest::newRow("zero reduced") << 0LL << "reduceTxt" << "00s";
    }
    void durations()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, style);
        QFETCH(QString, text);
        TestSupport::Sandbox sandbox;
        // The "days" text comes from the language table; the English one says "Days".
        TestSupport::wait(Bilingual::init(QStringLiteral("english")));
        QCOMPARE(getDaysOrHoursMinutesSecond(ms, style), text);
        Bilingual::resetForTesting();
    }

    // The texts of one record on a category tab.
    void recordTexts_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<double>("mastery");
        QTest::addColumn<int>("pagesRead");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<QString>("masteryText");
        QTest::addColumn<QString>("pagesText");
        QTest::newRow("practice with mastery") << "practice" << 0.46 << 0 << 0 << "46% Mastery," << "";
        QTest::newRow("practice at 0 still shows it") << "practice" << 0.0 << 0 << 0 << "0% Mastery," << "";
        QTest::newRow("video shows none") << "video_lessons" << 0.0 << 0 << 0 << "" << "";
        QTest::newRow("document pages") << "books" << 0.0 << 3 << 12 << "" << "3/12 Page Read";
        QTest::newRow("document left before loading") << "books" << 0.0 << 0 << 0 << "" << "";
    }
    void recordTexts()
    {
        QFETCH(QString, category);
        QFETCH(double, mastery);
        QFETCH(int, pagesRead);
        QFETCH(int, totalPages);
        QFETCH(QString, masteryText);
        QFETCH(QString, pagesText);
        LocalReport r;
        r.categoryID = category;
        r.mastery = mastery;
        r.pagesRead = pagesRead;
        r.totalPages = totalPages;
        QCOMPARE(masteryPart(r), masteryText);
        QCOMPARE(pagesPart(r), pagesText);
        r.timestamp = QString::number(QDateTime(QDate(2024, 1, 2), QTime(13, 2, 3)).toMSecsSinceEpoch());
        QCOMPARE(recordDateText(r, QStringLiteral("english")), QStringLiteral("Tue, Jan 2 1:02:03 PM"));
        r.timestamp = QStringLiteral("not a time");
        QVERIFY(!recordDate(r).isValid());
    }

    // The overview of a pupil with records of several subjects, categories, days and classes:
    // only the current class's aggregates count; a subject used under two categories is one
    // tile with both times; category tiles count records; learning days are calendar dates.
    void overview()
    {
        TestSupport::Sandbox sandbox;
        auto &clock = sandbox.manualClock();
        UserMgr::replaceUser(pupil(QStringLiteral("7")));
        clock.advance(localMs(1, 9) - clock.nowMs());
        save(QStringLiteral("maths video_lessons 60000")); // another class: never shown
        UserMgr::replaceUser(pupil(QStringLiteral("6")));
        save(QStringLiteral("maths video_lessons 120000"));
        clock.advance(3'600'000);
        save(QStringLiteral("maths video_lessons 60000"));
        clock.advance(3'600'000);
        save(QStringLiteral("science books 30000 0 3/12"));
        clock.advance(86'400'000); // the next day
        save(QStringLiteral("maths practice 90000 0.46"));

        auto &cubit = sl().get<ReportsCubit>();
        QList<ReportsCubit::Status> seen;
        connect(&cubit, &CubitBase::stateChanged, this, [&] { seen << cubit.status(); });
        auto loading = cubit.getReports();
        QCOMPARE(cubit.status(), ReportsCubit::Loading);
        clock.advance(ReportsCubit::kLoadingWaitMs);
        TestSupport::wait(std::move(loading));
        QCOMPARE(seen, (QList<ReportsCubit::Status>{ReportsCubit::Loading, ReportsCubit::Loaded}));

        const auto &loaded = cubit.lastLoaded();
        QCOMPARE(loaded.totalTimeMs, 300'000);
        QCOMPARE(loaded.learningDays, 2);
        QCOMPARE(cubit.learningDaysText(), QStringLiteral("02"));
        QCOMPARE(rowsOf(cubit.subjects(), {"subjectId", "timeText", "fraction"}),
                 (QStringList{"maths|0h 04m 30s|0.9", "science|0h 00m 30s|0.1"}));
        QCOMPARE(rowsOf(cubit.categories(), {"categoryId", "count"}),
                 (QStringList{"video_lessons|2", "books|1", "practice|1"}));
        // The last day of the chart is today (the clock's date); the two learning days hold the time.
        QCOMPARE(cubit.days()->count(), ReportsCubit::kDays);
        QCOMPARE(cubit.days()->value(ReportsCubit::kDays - 1, "timeText").toString(), QStringLiteral("01m 30s"));
        QCOMPARE(cubit.days()->value(ReportsCubit::kDays - 2, "timeText").toString(), QStringLiteral("03m 30s"));
        QCOMPARE(cubit.days()->value(ReportsCubit::kDays - 2, "fraction").toDouble(), 1.0);

        // A category's tabs: the first subject is selected at once, its items 700 ms later.
        cubit.openCategory(0);
        QCOMPARE(sl().get<AppRouter>().current(), Route::CategoryReports);
        QCOMPARE(rowsOf(cubit.tabs(), {"name"}), QStringList{"MATHS"});
        QVERIFY(!cubit.tabReady());
        QTRY_VERIFY(cubit.tabReady());
        QCOMPARE(cubit.status(), ReportsCubit::TabChange);
        QCOMPARE(cubit.groups()->count(), 1);
        QCOMPARE(cubit.groups()->value(0, "durations").toStringList(), (QStringList{"02m 00s", "01m 00s"}));
        // The overview keeps its values through the tab change.
        QCOMPARE(cubit.totalTimeText(), QStringLiteral("0h 05m 00s"));
    }

    void noReport()
    {
        TestSupport::Sandbox sandbox;
        auto &clock = sandbox.manualClock();
        UserMgr::replaceUser(pupil(QStringLiteral("7")));
        save(QStringLiteral("maths video_lessons 60000"));
        UserMgr::replaceUser(pupil(QStringLiteral("6")));
        auto &cubit = sl().get<ReportsCubit>();
        auto loading = cubit.getReports();
        clock.advance(ReportsCubit::kLoadingWaitMs);
        TestSupport::wait(std::move(loading));
        QCOMPARE(cubit.status(), ReportsCubit::NoReport);
    }

    // Learning days count calendar dates; a record with an unreadable time stamp is skipped.
    void learningDays()
    {
        auto record = [](const QString &t) {
            LocalReport r;
            r.timestamp = t;
            return r;
        };
        SubjectLocalReport a, b;
        a.reports = {record(QString::number(localMs(3, 8))), record(QString::number(localMs(3, 12))),
                     record(QStringLiteral("garbage"))};
        b.reports = {record(QString::number(localMs(3, 23))), record(QString::number(localMs(4, 0)))};
        QCOMPARE(getUniqueDays({a, b}), 2);
        QCOMPARE(getUniqueDays({}), 0);
    }
};

QTEST_GUILESS_MAIN(TestReportsScreens)
#include "tst_reports_screens.moc"
