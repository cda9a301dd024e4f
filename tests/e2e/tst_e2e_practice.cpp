#include "support/AppDriver.h"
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

namespace {

const QString kPupilId = QStringLiteral("N1_Asha_7");

QJsonObject demoFile(const QString &name)
{
    QFile file(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(QStringLiteral("../demo-plain/.Tarsel_content/offlinetab/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("No demo data file %s", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The demo drive's first maths practice topic of class 7 (English), as the subject page passes
// it: the item with its title as its name.
QJsonObject mathsTopic(int n = 0)
{
    const auto subjects = demoFile(QStringLiteral("Class7english.txt"))[QStringLiteral("cbse")][QStringLiteral("english")][QStringLiteral("7")]
                              [QStringLiteral("subjects")];
    QJsonObject item = subjects[QStringLiteral("maths")][QStringLiteral("practice")].toArray().at(n).toObject();
    item.insert(QStringLiteral("name"), item.value(QStringLiteral("t_name")));
    return item;
}

QJsonObject mathsSubject()
{
    return {{"icon", "maths.png"}, {"name", "Mathematics"}, {"shortName", "Maths"}, {"id", "maths"}, {"color", "#ff3f51b5"}};
}

// question text → the right answer's value (the option the bank stores under "A").
QHash<QString, QString> answersOf(const QJsonObject &topic)
{
    QHash<QString, QString> answers;
    const auto levels = demoFile(QStringLiteral("Class7questions.txt"))[topic[QStringLiteral("topic_id")].toString()].toArray();
    for (const auto &level : levels)
        for (const auto &entry : level.toArray())
            for (const auto &question : entry.toObject())
                answers.insert(question[QStringLiteral("q")].toString(), question[QStringLiteral("A")][QStringLiteral("value")].toString());
    return answers;
}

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

class Practice {
public:
    Practice(AppDriver &app, const QJsonObject &topic) : m_app(app), m_answers(answersOf(topic)) {}

    QString text(const QString &objectName) { return m_app.property(objectName, QStringLiteral("text")).toString(); }

    // The index of the tile on screen that is (or is not) the right answer; -1 when unknown.
    int option(bool right)
    {
        const QString answer = m_answers.value(text(QStringLiteral("questionText")));
        for (int i = 0; i < 4; ++i) {
            const QString value = m_app.property(QStringLiteral("option_%1").arg(i), QStringLiteral("value")).toString();
            if ((value == answer) == right)
                return i;
        }
        return -1;
    }
    bool choose(bool right) { return m_app.click(QStringLiteral("option_%1").arg(option(right))); }
    bool press() { return m_app.click(QStringLiteral("practiceAction")); }
    QString mastery() { return text(QStringLiteral("masteryText")); }
    // Answers and judges; waits for the verdict label to slide in.
    bool answer(bool right)
    {
        if (!choose(right) || !press())
            return false;
        QTest::qWait(900);
        return true;
    }
    // Moves on and waits for the pages to settle.
    bool next()
    {
        const bool pressed = press();
        QTest::qWait(450);
        return pressed;
    }

private:
    AppDriver &m_app;
    QHash<QString, QString> m_answers;
};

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

// A screenshot at the two window sizes the program is made for: <name>-1366x768 and
// <name>-1920x1080; the window is back at 1366×768 afterwards.
void shootBoth(AppDriver &app, const QString &name)
{
    app.screenshot(name + QStringLiteral("-1366x768"));
    app.resize(1920, 1080);
    QTest::qWait(600);
    app.screenshot(name + QStringLiteral("-1920x1080"));
    app.resize(1366, 768);
    QTest::qWait(400);
}

bool pushPractice(AppDriver &app, const QJsonObject &topic)
{
    const QJsonObject reply = app.send({{"cmd", "push"},
                                        {"route", "/practice"},
                                        {"arguments", QJsonObject{{"subject", mathsSubject()}, {"content", topic}}}});
    return reply.value(QStringLiteral("ok")).toBool() && app.waitRoute(QStringLiteral("/practice"))
        && app.waitShown(QStringLiteral("option_0"));
}

} // namespace

// Practice on the demo drive, driven through the program's automation channel: a topic through
// level changes to mastery, another to failure, the modals, and the records they leave.
class TestE2EPractice : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 00%"));
        QTest::qWait(500);
        shootBoth(app, QStringLiteral("practice-question"));

        // A first choice shows blue; judged right, green with its label and the feedback.
        QVERIFY(practice.choose(true));
        QTest::qWait(200);
        app.screenshot(QStringLiteral("practice-chosen-1366x768"));
        QVERIFY(practice.press());
        QTest::qWait(900);
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 11%"));
        QVERIFY(app.isShown(QStringLiteral("feedbackBox")));
        shootBoth(app, QStringLiteral("practice-right"));
        QVERIFY(practice.next());

        // Two more right: level 2. Then two wrong: back to level 1 with mastery 0.
        QVERIFY(practice.answer(true));
        QVERIFY(practice.next());
        QVERIFY(practice.answer(true));
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 33%"));
        QVERIFY(practice.next());
        QVERIFY(practice.answer(false));
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 33%"));
        shootBoth(app, QStringLiteral("practice-wrong"));
        QVERIFY(practice.next());
        QVERIFY(practice.answer(false));
        QCOMPARE(practice.mastery(), QStringLiteral("Mastery: 00%"));
        QVERIFY(practice.next());

        // Through all three levels to mastery, by the keyboard: a number key chooses, Enter
        // judges and moves on. Pictures met on the way are looked at enlarged.
        bool zoomed = false;
        for (int i = 0; i < 9; ++i) {
            if (!zoomed && (app.isShown(QStringLiteral("questionImage")) || app.isShown(QStringLiteral("optionImage_a")))) {
                const QString picture = app.isShown(QStringLiteral("questionImage")) ? QStringLiteral("questionImageZoom")
                                                                                     : QStringLiteral("optionImage_aZoom");
                app.screenshot(QStringLiteral("practice-pictures-1366x768"));
                QVERIFY(app.click(picture));
                QVERIFY(app.waitShown(QStringLiteral("zoomDialog")));
                QTest::qWait(700);
                shootBoth(app, QStringLiteral("practice-zoom"));
                QVERIFY(app.click(QStringLiteral("zoomDialogClose")));
                QTest::qWait(300);
                zoomed = true;
            }
            const int right = practice.option(true);
            QVERIFY(right >= 0);
            QVERIFY(app.send({{"cmd", "key"}, {"key", QString::number(right + 1)}}).value(QStringLiteral("ok")).toBool());
            QVERIFY(app.send({{"cmd", "key"}, {"key", "Return"}}).value(QStringLiteral("ok")).toBool());
            QTest::qWait(300);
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
        QCOMPARE(practice.text(QStringLiteral("wellDoneHeading")), QStringLiteral("Well Done Asha!"));
        shootBoth(app, QStringLiteral("practice-well-done"));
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
        shootBoth(app, QStringLiteral("practice-close-midway"));
        QVERIFY(app.click(QStringLiteral("continueThisTopic")));
        QTest::qWait(400);
        QCOMPARE(app.route(), QStringLiteral("/practice"));
        QVERIFY(failing.answer(false));
        QVERIFY(failing.next());
        QVERIFY(failing.answer(false));
        QVERIFY(failing.press());
        QVERIFY(app.waitShown(QStringLiteral("practiceFailModal")));
        QTest::qWait(700);
        shootBoth(app, QStringLiteral("practice-fail"));
        QVERIFY(app.click(QStringLiteral("okayGotIt")));
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));

        // Another kind of assessment opens the tests screen.
        QVERIFY(app.send({{"cmd", "push"}, {"route", "/test"}, {"arguments", QJsonObject{{"content", second}}}}).value(QStringLiteral("ok")).toBool());
        QVERIFY(app.waitShown(QStringLiteral("testsText")));
        shootBoth(app, QStringLiteral("tests-screen"));
        QTest::qWait(500);
        app.stop();

        // The two topics left two practice records: mastered (1) and lost (0).
        const auto records = practiceRecords(app);
        QCOMPARE(records.size(), 2);
        QStringList seen;
        for (const auto &record : records)
            seen << QStringLiteral("%1 %2 %3 %4").arg(record.topicID, record.contentType).arg(record.mastery).arg(record.subjectName);
        seen.sort();
        QCOMPARE(seen, (QStringList{topic[QStringLiteral("topic_id")].toString() + QStringLiteral(" assessment 1 Mathematics"),
                                    second[QStringLiteral("topic_id")].toString() + QStringLiteral(" assessment 0 Mathematics")}));
    }
};

QTEST_MAIN(TestE2EPractice)
#include "tst_e2e_practice.moc"
