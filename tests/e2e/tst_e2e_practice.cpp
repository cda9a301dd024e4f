/*
 * Prepares a store, runs the real program on it, and compares what the screen shows and what the
 * store holds afterwards. seedPupil writes a signed-in pupil before the program starts, so it
 * opens straight on the dashboard. One AppDriver then carries the clicks, keys and property reads,
 * while a Practice object per topic answers that topic's questions rightly or wrongly on demand.
 * practiceRecords reads the store only after the program has stopped, and its result is matched
 * against both sessions.
 */
#include "support/AppDriver.h"
#include "support/DemoPractice.h"
#include "support/StoreOf.h"

#include "models/LocalReport.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace DemoPractice;

namespace {

const QString kPupilId = QStringLiteral("N1_Asha_7");

// Stores the pupil under their own id and names that same id as the logged-in user; the two must
// agree for the program to find the pupil. Call it before app.start().
void seedPupil(const AppDriver &app)
{
    const User pupil = User{}.copyWith({.id = kPupilId,
                                        .fullName = QStringLiteral("Asha Verma"),
                                        .boardID = QStringLiteral("cbse"),
                                        .classID = QStringLiteral("7"),
                                        .language = QStringLiteral("english"),
                                        .studentName = QStringLiteral("Asha")});
    withStoreOf(app, [&] {
        Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
    });
}

// Returns copies of the practice records, so the caller can use them after the store is no longer
// at hand. Records of other categories are left out, and a store without practice gives an empty
// list.
QList<LocalReport> practiceRecords(const AppDriver &app)
{
    QList<LocalReport> records;
    withStoreOf(app, [&] {
        for (const auto &record : Database::getBox<LocalReport>(Boxes::contentReport).values())
            if (record.categoryID == QLatin1String("practice"))
                records << record;
    });
    return records;
}

} // namespace

// Practice on the demo drive, driven through the program's automation channel: a topic through
// level changes to mastery, another to failure, the modals, and the records they leave.
class TestE2EPractice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The steps build on each other in one session: each mastery figure depends on the answers
    // before it, and the final record check counts both topics. A failed QVERIFY or QCOMPARE
    // leaves the method at once, so later steps never run on a wrong state.
    void practiseToMasteryAndToFailure()
    {
        AppDriver app;
        seedPupil(app);
        QVERIFY2(app.start(), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));

        const QJsonObject topic = mathsTopic();
        Practice practice(app, topic);
        QVERIFY2(pushPractice(app, topic), qPrintable(app.log()));
        QCOMPARE(practice.text(QStringLiteral("practiceTitle")), topic[QStringLiteral("t_name")].toString());
        // Mastery is the share of nine right answers, three on each of three levels: one right
        // gives 1/9, shown as 11%, three give 33%, nine give 100%.
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 00%"));
        QTest::qWait(500);
        QVERIFY(app.shootBothSizes(QStringLiteral("practice-question")));

        // A first choice shows blue; judged right, green with its label and the feedback.
        QVERIFY(practice.choose(true));
        QTest::qWait(200);
        app.screenshot(QStringLiteral("practice-chosen-1366x768"));
        // The same button judges a choice and later moves on, so mastery is read only after this
        // press.
        QVERIFY(practice.press());
        QTest::qWait(900);
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 11%"));
        QVERIFY(app.isShown(QStringLiteral("feedbackBox")));
        QVERIFY(app.shootBothSizes(QStringLiteral("practice-right")));
        QVERIFY(practice.next());

        // Two more right: level 2. Then two wrong: back to level 1 with mastery 0.
        QVERIFY(practice.answer(true));
        QVERIFY(practice.next());
        QVERIFY(practice.answer(true));
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 33%"));
        QVERIFY(practice.next());
        // The first wrong answer on level 2 costs nothing and the figure stays at 33%; the second
        // one takes it to 00%.
        QVERIFY(practice.answer(false));
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 33%"));
        QVERIFY(app.shootBothSizes(QStringLiteral("practice-wrong")));
        QVERIFY(practice.next());
        QVERIFY(practice.answer(false));
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 00%"));
        QVERIFY(practice.next());

        // Through all three levels to mastery, by the keyboard: a number key chooses, Enter
        // judges and moves on. Pictures met on the way are looked at enlarged.
        bool zoomed = false;
        // Nine rounds because the two wrong answers above brought mastery back to 0: all three
        // levels have to be answered again, and one wrong choice would miss the 100% below.
        for (int i = 0; i < 9; ++i) {
            if (!zoomed && (app.isShown(QStringLiteral("questionImage")) || app.isShown(QStringLiteral("optionImage_a")))) {
                // The question's own picture goes before that of option a when both are shown. The
                // flag lets this happen once; questions without pictures pass straight on to the
                // answer.
                const QString picture = app.isShown(QStringLiteral("questionImage")) ? QStringLiteral("questionImageZoom")
                                                                                     : QStringLiteral("optionImage_aZoom");
                app.screenshot(QStringLiteral("practice-pictures-1366x768"));
                QVERIFY(app.click(picture));
                QVERIFY(app.waitShown(QStringLiteral("zoomDialog")));
                QTest::qWait(700);
                QVERIFY(app.shootBothSizes(QStringLiteral("practice-zoom")));
                QVERIFY(app.click(QStringLiteral("zoomDialogClose")));
                QTest::qWait(300);
                zoomed = true;
            }
            // The position counts from 0 and is negative when no matching option is found. The
            // number keys count from 1, so position 2 is chosen with key 3.
            const int right = practice.option(true);
            QVERIFY(right >= 0);
            QVERIFY(app.send({{"cmd", "key"}, {"key", QString::number(right + 1)}}).value(QStringLiteral("ok")).toBool());
            QVERIFY(app.send({{"cmd", "key"}, {"key", "Return"}}).value(QStringLiteral("ok")).toBool());
            QTest::qWait(300);
            // After the ninth answer the second Enter is left out: the button then reads Finish,
            // and pressing it here would open the closing modal before the label and the mastery
            // are checked.
            if (i < 8) {
                QVERIFY(app.send({{"cmd", "key"}, {"key", "Return"}}).value(QStringLiteral("ok")).toBool());
                QTest::qWait(450);
            }
        }
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 100%"));
        QCOMPARE(app.property(QStringLiteral("practiceAction"), QStringLiteral("label")).toString(), QStringLiteral("Finish"));
        QVERIFY(practice.press());
        QVERIFY(app.waitShown(QStringLiteral("wellDoneModal")));
        QTest::qWait(700);
        // The greeting uses the short studentName from seedPupil, not the full name.
        QCOMPARE(practice.text(QStringLiteral("wellDoneHeading")), QStringLiteral("Well Done Asha!"));
        QVERIFY(app.shootBothSizes(QStringLiteral("practice-well-done")));
        QVERIFY(app.click(QStringLiteral("practiceAnotherTopic")));
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));

        // A second topic: the back button asks first; continuing keeps the session. Two wrong
        // answers on level 1 lose the topic.
        const QJsonObject second = mathsTopic(1);
        Practice failing(app, second);
        QVERIFY(pushPractice(app, second));
        QVERIFY(app.click(QStringLiteral("practiceBack")));
        QVERIFY(app.waitShown(QStringLiteral("closeMidwayModal")));
        QTest::qWait(700);
        QVERIFY(app.shootBothSizes(QStringLiteral("practice-close-midway")));
        QVERIFY(app.click(QStringLiteral("continueThisTopic")));
        QTest::qWait(400);
        // Still on the practice route: the back button alone must not leave the screen, only open
        // the modal.
        QCOMPARE(app.route(), QStringLiteral("/practice"));
        QVERIFY(failing.answer(false));
        QVERIFY(failing.next());
        QVERIFY(failing.answer(false));
        // A plain press, as no further question follows the second wrong answer: the action leads
        // to the fail modal.
        QVERIFY(failing.press());
        QVERIFY(app.waitShown(QStringLiteral("practiceFailModal")));
        QTest::qWait(700);
        QVERIFY(app.shootBothSizes(QStringLiteral("practice-fail")));
        QVERIFY(app.click(QStringLiteral("okayGotIt")));
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));

        // Another kind of assessment opens the tests screen.
        QVERIFY(app.send({{"cmd", "push"}, {"route", "/test"}, {"arguments", QJsonObject{{"content", second}}}}).value(QStringLiteral("ok")).toBool());
        QVERIFY(app.waitShown(QStringLiteral("testsText")));
        QVERIFY(app.shootBothSizes(QStringLiteral("tests-screen")));
        QTest::qWait(500);
        app.stop();

        // The two topics left two practice records: mastered (1) and lost (0).
        const auto records = practiceRecords(app);
        // Exactly two: the first topic's drop to 00% and recovery must not leave a record of its
        // own.
        QCOMPARE(records.size(), 2);
        QStringList seen;
        // One line of text per record lets a single comparison cover topic, type, mastery and
        // subject. The first arg call fills %1 and %2 together, the next two fill %3 and %4.
        for (const auto &record : records)
            seen << QStringLiteral("%1 %2 %3 %4").arg(record.topicID, record.contentType).arg(record.mastery).arg(record.subjectName);
        // Sorting makes the check independent of the order in which the store returns records. The
        // expected list is not sorted, so the first topic's id must come before the second's as
        // text.
        seen.sort();
        QCOMPARE(seen, (QStringList{topic[QStringLiteral("topic_id")].toString() + QStringLiteral(" assessment 1 Mathematics"),
                                    second[QStringLiteral("topic_id")].toString() + QStringLiteral(" assessment 0 Mathematics")}));
    }
};

QTEST_MAIN(TestE2EPractice)
#include "tst_e2e_practice.moc"
