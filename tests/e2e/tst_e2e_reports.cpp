// The reports screens of the real program on the demo drive: a pupil with usage records of
// several subjects, categories and days (seeded in the store as earlier runs would have left
// them) opens the reports from the drawer, then one category; in English and in Hindi, at both
// window sizes. The screenshots are kept for a person to look at.
#include "support/AppDriver.h"
#include "support/StoreOf.h"

#include "models/User.h"
#include "services/api/LocalApiService.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "support/TestSupport.h"
#include "util/Clock.h"

#include <QDateTime>
#include <QTest>

namespace {

// One stretch of use, written as a table row. Rows are filled by position, so the field order must
// match the tables in the tests. The texts are string literals and need no freeing.
struct Use {
    const char *subject;
    const char *subjectName;
    const char *category;
    const char *item;
    int minutes;
    // A fraction from 0 to 1, given for practice: 0.46 stands for 46%.
    double mastery;
    // Pages count for the book rows only, such as 7 of 12; other rows leave both page fields at 0.
    int pagesRead;
    int totalPages;
    int daysAgo;
};

// Builds the subject a report is filed under. The id is plain ASCII, while the name may be Hindi
// and is therefore decoded as UTF-8.
Subject subjectOf(const Use &use)
{
    static const QHash<QString, HexColor::Argb> colours{
        {QStringLiteral("maths"), 0xFF3F51B5}, {QStringLiteral("science"), 0xFF2E7D32}, {QStringLiteral("english"), 0xFFE65100},
        {QStringLiteral("hindi"), 0xFFC2185B}};
    const QString id = QString::fromLatin1(use.subject);
    // The first field stays empty and the one name fills both text fields. An id absent from the
    // table gets a default colour value instead of an error.
    return Subject{QString(), QString::fromUtf8(use.subjectName), QString::fromUtf8(use.subjectName), id, colours.value(id)};
}

// The pupil, signed in, and the uses spread over the last days (times of day in the afternoon).
void seedPupilWithUsage(const AppDriver &app, const User &pupil, const QList<Use> &uses)
{
    withStoreOf(app, [&] {
        Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
        // saveLocalReport is given neither a pupil nor a time, so both are set up around it: the
        // pupil here, the time through the manual clock below.
        UserMgr::replaceUser(pupil);
        auto clock = std::make_unique<ManualClock>();
        // Keep the plain pointer before the move: install takes over ownership, and the loop still
        // has to advance the clock.
        auto *manual = clock.get();
        Clock::install(std::move(clock));
        // Taken once from the system date, so all rows count their days back from the same day
        // even if midnight passes during the seeding.
        const QDate today = QDate::currentDate();
        int minuteOfDay = 0;
        for (const auto &use : uses) {
            // The counter rises with each row, so no two uses share a time even on one day: in the
            // English table the second and third rows, both 6 days ago, land at 14:02 and 14:03.
            const qint64 at = QDateTime(today.addDays(-use.daysAgo), QTime(14, 0)).toMSecsSinceEpoch() + 60'000LL * ++minuteOfDay;
            // The clock moves by a difference, not to a set time. Rows run from oldest to newest,
            // which keeps the steps from row to row positive.
            manual->advance(at - manual->nowMs());
            Content item;
            // The id comes from the name, so "Fractions practice" becomes "fractions_practice" and
            // two rows with the same name are uses of one item.
            item.id = QString::fromLatin1(use.item).toLower().replace(u' ', u'_');
            item.name = QString::fromUtf8(use.item);
            // Waits for the save to finish before the next row moves the clock. The extra 17
            // seconds make a time such as 12m 17s, so the seconds in the totals are checked too.
            TestSupport::wait(LocalApiService::saveLocalReport(Category::fromId(QString::fromLatin1(use.category)), item,
                                                               subjectOf(use), use.minutes * 60'000LL + 17'000, use.mastery,
                                                               use.pagesRead, use.totalPages));
        }
        // Takes the manual clock and the pupil out again, so neither carries over into the next
        // test in this process. The manual pointer must not be used after this.
        Clock::install(nullptr);
        UserMgr::reset();
    });
}

User pupilOf(const QString &id, const QString &language)
{
    return User{}.copyWith({.id = id,
                            .fullName = QStringLiteral("Asha Verma"),
                            .boardID = QStringLiteral("cbse"),
                            .classID = QStringLiteral("7"),
                            .language = language,
                            .studentName = QStringLiteral("Asha Verma")});
}

// Opens the reports from the drawer, then the first category; screenshots at both sizes. The
// totals read the seeded uses: the time over all of them and the days they fell on.
void walkReports(AppDriver &app, const QString &prefix, const QString &totalMinutesAndSeconds, const QString &days)
{
    // QVERIFY leaves only this function when it fails; the calling test is marked as failed but
    // still goes on to app.stop().
    QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
    QVERIFY(app.click(QStringLiteral("menuButton")));
    QVERIFY(app.waitShown(QStringLiteral("reportsEntry")));
    QTest::qWait(400);
    QVERIFY(app.click(QStringLiteral("reportsEntry")));
    QVERIFY(app.waitRoute(QStringLiteral("/reports")));
    QVERIFY(app.waitShown(QStringLiteral("reportsBody"), 10000));
    QVERIFY(app.isShown(QStringLiteral("subjectChart")));
    QVERIFY(app.isShown(QStringLiteral("dailyChart")));
    // Controls are found by fixed names rather than by their labels, which lets the same walk
    // serve both languages.
    QVERIFY(app.isShown(QStringLiteral("categoryReportTile_video_lessons")));
    const QString total = app.property(QStringLiteral("totalTime"), QStringLiteral("value")).toString();
    // Only the end of the text is compared, so the hours are not checked; on failure the whole
    // text is printed.
    QVERIFY2(total.endsWith(totalMinutesAndSeconds), qPrintable(total));
    QCOMPARE(app.property(QStringLiteral("learningDays"), QStringLiteral("value")).toString(), days);
    QTest::qWait(800); // the bars grow
    QVERIFY(!app.screenshot(prefix + QStringLiteral("-1366x768")).isEmpty());
    QVERIFY(app.resize(1920, 1080));
    QTest::qWait(800);
    QVERIFY(!app.screenshot(prefix + QStringLiteral("-1920x1080")).isEmpty());

    // The window is still at 1920x1080 here, so the category page is pictured large first and
    // small after the resize below.
    QVERIFY(app.click(QStringLiteral("categoryReportTile_video_lessons")));
    QVERIFY(app.waitRoute(QStringLiteral("/category")));
    QVERIFY(app.waitShown(QStringLiteral("reportTile"), 5000));
    QVERIFY(app.click(QStringLiteral("reportTile")));
    QTest::qWait(600);
    QVERIFY(!app.screenshot(prefix + QStringLiteral("-category-1920x1080")).isEmpty());
    // Needs video lessons in more than one subject; both tables have them for maths and science.
    QVERIFY(app.click(QStringLiteral("subjectTab_1")));
    QTest::qWait(600);
    QVERIFY(app.click(QStringLiteral("reportTile")));
    QVERIFY(app.resize(1366, 768));
    QTest::qWait(800);
    QVERIFY(!app.screenshot(prefix + QStringLiteral("-category-1366x768")).isEmpty());
    QVERIFY(app.click(QStringLiteral("backButton")));
    QVERIFY(app.waitRoute(QStringLiteral("/reports")));
}

} // namespace

class TestE2EReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void english()
    {
        AppDriver app;
        // Seeding comes before start, so the program finds the records when it opens. Two rows
        // fall 6 days ago, which is why eight uses make seven learning days. The sum is 98m 16s,
        // or 1h 38m 16s, and the walk is given its last part.
        seedPupilWithUsage(app, pupilOf(QStringLiteral("N1_Asha_7"), QStringLiteral("english")),
                           {
                               {"maths", "Mathematics", "video_lessons", "Fractions on a number line", 12, 0, 0, 0, 9},
                               {"maths", "Mathematics", "video_lessons", "Fractions on a number line", 7, 0, 0, 0, 6},
                               {"science", "Science", "video_lessons", "Light and shadows", 18, 0, 0, 0, 6},
                               {"maths", "Mathematics", "practice", "Fractions practice", 9, 0.46, 0, 0, 4},
                               {"maths", "Mathematics", "practice", "Fractions practice", 6, 0, 0, 0, 3},
                               {"english", "English", "books", "Honeycomb", 25, 0, 7, 12, 2},
                               {"science", "Science", "books_notes", "Notes on light", 4, 0, 3, 5, 1},
                               {"maths", "Mathematics", "video_lessons", "Integers", 15, 0, 0, 0, 0},
                           });
        QVERIFY2(app.start(), qPrintable(app.log()));
        // 96 minutes and 8 × 17 seconds, on 7 days.
        walkReports(app, QStringLiteral("reports-english"), QStringLiteral("38m 16s"), QStringLiteral("07"));
        app.stop();
    }

    void hindi()
    {
        AppDriver app;
        // Each row has a day of its own, so five uses make five days; 80m 25s in all reads as 1h
        // 20m 25s.
        seedPupilWithUsage(app, pupilOf(QStringLiteral("N1_Asha_7"), QStringLiteral("hindi")),
                           {
                               {"maths", "गणित", "video_lessons", "संख्या रेखा पर भिन्न", 12, 0, 0, 0, 8},
                               {"science", "विज्ञान", "video_lessons", "प्रकाश और छाया", 18, 0, 0, 0, 5},
                               {"maths", "गणित", "practice", "भिन्न अभ्यास", 9, 0.72, 0, 0, 3},
                               {"hindi", "हिंदी", "books", "वसंत", 25, 0, 7, 12, 1},
                               {"maths", "गणित", "video_lessons", "पूर्णांक", 15, 0, 0, 0, 0},
                           });
        QVERIFY2(app.start(), qPrintable(app.log()));
        // 79 minutes and 5 × 17 seconds, on 5 days.
        walkReports(app, QStringLiteral("reports-hindi"), QStringLiteral("20m 25s"), QStringLiteral("05"));
        app.stop();
    }
};

// The test opens no window of its own, so an application object without a GUI is enough; it still
// provides the event loop for the waits.
QTEST_GUILESS_MAIN(TestE2EReports)
#include "tst_e2e_reports.moc"
