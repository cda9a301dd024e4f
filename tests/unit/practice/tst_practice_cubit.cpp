/*
 * Runs the practice screen's state holder from opening an item to the record stored when it is
 * left, on a content folder built inside a sandbox. PracticeWorld publishes the drive, signs in a
 * pupil and drives the cubit; the tests then play answers and read back cubit state, page objects
 * and stored reports. An answer takes two presses of the button: the first judges it, the second
 * moves on or asks for a modal. Time comes from a manual clock, so recorded durations are exact
 * sums of the advances made.
 */
#include "ContentDrive.h"
#include "PracticeFixtures.h"

#include "models/LocalReport.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "state/practice/PracticeArguments.h"
#include "state/practice/PracticeCubit.h"
#include "state/practice/PracticeModels.h"
#include "services/content/HostContent.h"
#include "support/HeldHost.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/Randomness.h"
#include "util/ServiceLocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using TestSupport::Sandbox;
using namespace PracticeFixtures;

namespace {

// The path cbse, english, 6 matches the board, language and class of the pupil signed in by
// PracticeWorld, which makes this the catalogue's maths entry for that pupil.
const QByteArray kAllSubjects = R"({"cbse": {"english": {"subjects": {"6": [
    {"icon": "maths.png", "name": "Mathematics", "short_name": "Maths", "id": "maths", "color": "#FF5722"}]}}}})";

// A drive whose class 6 bank holds topic t1 (the given levels) and whose catalogue knows maths;
// a pupil of class 6 signed in; the manual clock.
class PracticeWorld {
public:
    // The levels are the JSON text of one topic, stored under t1, the topicId that practiceItem
    // sets; under another key the item would not find its questions.
    explicit PracticeWorld(const QByteArray &levels = levelsJson(2, 2))
    {
        clock = &sandbox.manualClock();
        ContentDrive drive(sandbox);
        drive.add(QStringLiteral("offlinetab/Class6questions.txt"), "{\"t1\": " + levels + "}");
        drive.add(QStringLiteral("offlinetab/allsubjects.txt"), kAllSubjects);
        // publish yields the folder that setOfflineContentPath takes, and each wait lets one step
        // finish before the next begins. Content is initialised only once the path is set.
        folder = drive.publish();
        ContentDrive::installCipher();
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        TestSupport::wait(ContentMgr::initContent());
        UserMgr::replaceUser(User{}.copyWith({.id = QStringLiteral("u1"),
                                              .fullName = QStringLiteral("Asha Rao"),
                                              .boardID = QStringLiteral("cbse"),
                                              .classID = QStringLiteral("6"),
                                              .language = QStringLiteral("english"),
                                              .studentName = QStringLiteral("Asha")}));
    }
    // Looked up in the service locator at each call, so the locator has to hand out the same cubit
    // throughout a test: open, answer and the checks each ask again.
    PracticeCubit &cubit() { return sl().get<PracticeCubit>(); }

    // Opens the screen for the item and lets the bank load.
    bool open(const Content &item, const Subject &subject = screenSubject())
    {
        cubit().open(subject, item);
        // These 500 ms pass after the session has begun, so they count as practice time: a test
        // that then advances 1000 expects a record of 1500.
        clock->advance(500);
        // Waits up to 5 real seconds for loading to end, whether in LoadedQuestion or Failed, so
        // callers still check the status. False means it was still loading.
        return QTest::qWaitFor([this] { return cubit().status() != PracticeCubit::Loading; }, 5000);
    }

    // The option of the question on screen that is (or is not) the answer.
    int optionIndex(bool right)
    {
        // Asking the question itself keeps the tests free of where the right option stands. The
        // result is -1 when no option fits, as with an empty question.
        const auto &question = cubit().session().currentQuestion;
        for (int i = 0; i < question.options.size(); ++i)
            if (question.isAnsweredBy(question.options[i]) == right)
                return i;
        return -1;
    }
    // Chooses and judges but stops there, leaving the session on the judged question so that a
    // test can read the action, level and mastery before its own pressAction moves on.
    void answer(bool right)
    {
        cubit().choose(optionIndex(right));
        cubit().pressAction(); // judge
    }

    QList<LocalReport> records() { return Database::getBox<LocalReport>(Boxes::contentReport).values(); }

    // Shares only the id maths with the catalogue entry; icon, name and colour differ, so a record
    // tells which of the two it was made from.
    static Subject screenSubject() { return Subject{QStringLiteral("screen.png"), QStringLiteral("Maths"), QStringLiteral("Maths"), QStringLiteral("maths"), 0xFF123456}; }

    Sandbox sandbox;
    ManualClock *clock = nullptr;
    QString folder; // the published drive
};

} // namespace

// The practice state holder: loading a topic, a session through level changes to mastery or
// failure, the modals, and the record kept when the screen is left.
class TestPracticeCubit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The content state outlives a sandbox: clear it before the next one is made.
    void init()
    {
        // Qt Test calls init before each test function and each data row, so a new PracticeWorld
        // does not start with the content state or pupil of the one before.
        resetContentState();
        UserMgr::reset();
    }
    void cleanup() { Randomness::install(nullptr); }

    void loadsTheTopicAndShowsItsFirstQuestion()
    {
        PracticeWorld world(levelsJson(3, 2));
        // The spy is set before open, so the change to loading is counted too; set later it would
        // miss that one and the count of 2 would fail.
        QSignalSpy changes(&world.cubit(), &CubitBase::stateChanged);
        QVERIFY(world.open(practiceItem(3, QStringLiteral("2"))));
        QCOMPARE(world.cubit().status(), PracticeCubit::LoadedQuestion);
        QCOMPARE(changes.size(), 2); // loading, loaded
        QCOMPARE(world.cubit().levelCount(), 3);
        QCOMPARE(world.cubit().levels()->count(), 3);
        QCOMPARE(world.cubit().levels()->value(2, "questionCount").toInt(), 2);
        QVERIFY(world.cubit().hasQuestion());
        QCOMPARE(world.cubit().masteryPercent(), QStringLiteral("00"));
        QCOMPARE(world.cubit().action(), PracticeCubit::Unset);

        // The page on screen mirrors the session; a page of another level stays neutral.
        PracticeQuestion page, other;
        other.setLevel(2);
        QCOMPARE(page.text(), world.cubit().session().currentQuestion.text);
        QVERIFY(page.current());
        QVERIFY(!other.current());
        QCOMPARE(page.feedbackText(), QStringLiteral("Because."));
        QCOMPARE(page.options()->count(), 4);
        QCOMPARE(page.options()->value(0, "optionKey").toString(), QStringLiteral("a"));

        const int right = world.optionIndex(true);
        const int wrong = world.optionIndex(false);
        world.cubit().choose(wrong);
        QCOMPARE(page.options()->value(wrong, "look").toInt(), int(TileLook::Selected));
        world.cubit().choose(right); // a new choice replaces it
        QCOMPARE(page.options()->value(wrong, "look").toInt(), int(TileLook::Neutral));
        QCOMPARE(page.options()->value(right, "look").toInt(), int(TileLook::Selected));
        QCOMPARE(world.cubit().actionTitle(), PracticeCubit::SubmitTitle);
        world.cubit().pressAction();
        QVERIFY(page.submitted());
        QVERIFY(page.answeredRight());
        QCOMPARE(page.options()->value(right, "look").toInt(), int(TileLook::Correct));
        QCOMPARE(world.cubit().actionTitle(), PracticeCubit::NextTitle);
        // With 3 levels and a streak of 3, one right answer adds 1/(3 x 3) = 0.111, shown as 11.
        QCOMPARE(world.cubit().masteryPercent(), QStringLiteral("11"));
        world.cubit().choose(wrong); // judged: taps do nothing
        QCOMPARE(page.options()->value(wrong, "look").toInt(), int(TileLook::Neutral));
        world.cubit().pressAction(); // next question
        QCOMPARE(world.cubit().pageQuestion(), 1);
        // The page still stands for question 0 while the session is at question 1, so it turns
        // neutral although nothing in it was set.
        QVERIFY(!page.current());
        QCOMPARE(page.options()->value(right, "look").toInt(), int(TileLook::Neutral));
        TestSupport::wait(world.cubit().recordLeaving());
    }

    // A pupil practises through a level lost and won back to mastery; the record carries it.
    void throughLevelChangesToMastery()
    {
        PracticeWorld world;
        // Two levels and a streak of 2 make each right answer worth 1/(2 x 2), or 25 percent, and
        // two wrong answers in a row lose the level.
        QVERIFY(world.open(practiceItem(2, QStringLiteral("2"))));
        QSignalSpy wellDone(&world.cubit(), &PracticeCubit::wellDoneModalRequested);
        // Reads the state between judging and moving on: when the session moves on, the second
        // press sets the action back to Unset, so reading after it would lose what the answer led
        // to. The level read here is already the new one.
        const auto step = [&world](bool right) {
            world.answer(right);
            const QString seen = QStringLiteral("%1 L%2 %3").arg(int(world.cubit().action())).arg(world.cubit().level()).arg(world.cubit().masteryPercent());
            world.cubit().pressAction();
            return seen;
        };
        QStringList seen;
        // Two right answers pass level 1 at 50. On level 2 the first wrong answer leaves 50, the
        // level's floor of 1/2, and the second drops to level 1 at 00. Four right answers then
        // climb 25, 50, 75, 100.
        for (bool right : {true, true, false, false, true, true, true, true})
            seen << step(right);
        QCOMPARE(seen, (QStringList{QStringLiteral("%1 L1 25").arg(PracticeCubit::NextQuestion),
                                    QStringLiteral("%1 L2 50").arg(PracticeCubit::SuccedLvl),
                                    QStringLiteral("%1 L2 50").arg(PracticeCubit::NextQuestion),
                                    QStringLiteral("%1 L1 00").arg(PracticeCubit::FailLvl),
                                    QStringLiteral("%1 L1 25").arg(PracticeCubit::NextQuestion),
                                    QStringLiteral("%1 L2 50").arg(PracticeCubit::SuccedLvl),
                                    QStringLiteral("%1 L2 75").arg(PracticeCubit::NextQuestion),
                                    QStringLiteral("%1 L2 100").arg(PracticeCubit::CompleteTest)}));
        // A completed topic offers no further step, so the last press asks for the modal once and
        // the session stays on level 2 with the finish title.
        QCOMPARE(wellDone.size(), 1);
        QCOMPARE(world.cubit().actionTitle(), PracticeCubit::FinishTitle);
        QCOMPARE(world.cubit().pageLevel(), 2);

        world.clock->advance(60'000);
        TestSupport::wait(world.cubit().recordLeaving());
        const auto records = world.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].categoryID, QStringLiteral("practice"));
        QCOMPARE(records[0].contentType, QStringLiteral("assessment"));
        QCOMPARE(records[0].mastery, 1.0);
        // The 500 ms advanced by open plus the 60 000 above.
        QCOMPARE(records[0].time, qint64(60'500));
        QCOMPARE(records[0].subjectName, QStringLiteral("Mathematics")); // the catalogue's subject
        QCOMPARE(records[0].topicID, QStringLiteral("t1"));
        // Left once, recorded once.
        TestSupport::wait(world.cubit().recordLeaving());
        QCOMPARE(world.records().size(), 1);
    }

    // Losing level 1 opens the fail modal; the record carries mastery 0.
    void failingTheTopic()
    {
        PracticeWorld world;
        QVERIFY(world.open(practiceItem(3, QStringLiteral("2"))));
        QSignalSpy failed(&world.cubit(), &PracticeCubit::failModalRequested);
        world.answer(false);
        world.cubit().pressAction();
        world.answer(false);
        QCOMPARE(world.cubit().action(), PracticeCubit::FailTest);
        QCOMPARE(world.cubit().actionTitle(), PracticeCubit::SubmitTitle);
        // Judging the second wrong answer sets FailTest but opens nothing; the modal is requested
        // by the press after it.
        QCOMPARE(failed.size(), 0);
        world.cubit().pressAction();
        QCOMPARE(failed.size(), 1);
        TestSupport::wait(world.cubit().recordLeaving());
        QCOMPARE(world.records().value(0).mastery, 0.0);
    }

    // The record's mastery has two decimals; its subject is the catalogue's, or one made from
    // the item's subject id; a screen without a subject id records nothing.
    void recordOnLeaving_data()
    {
        QTest::addColumn<QString>("itemSubject");
        QTest::addColumn<QString>("screenSubjectId");
        QTest::addColumn<QString>("record");
        // The catalogue's colour #FF5722 is recorded with its alpha in front, hence #ffff5722.
        QTest::newRow("catalogue subject, 1/9 recorded as 0.11") << "maths" << "maths" << "0.11 maths Mathematics #ffff5722 maths.png";
        // The id gives the name: the underscore becomes a space and the first letter a capital.
        // The icon is the screen subject's, the colour neither the screen's nor the catalogue's.
        QTest::newRow("unknown subject made from its id")
            << "social_science" << "maths" << "0.11 social_science Social science #ff707070 screen.png";
        // The expected text is empty because no report is stored, so the loop over the reports
        // never fills it.
        QTest::newRow("no subject on the screen") << "maths" << "" << "";
    }
    void recordOnLeaving()
    {
        QFETCH(QString, itemSubject);
        QFETCH(QString, screenSubjectId);
        QFETCH(QString, record);
        PracticeWorld world(levelsJson(3, 4));
        Subject screen = PracticeWorld::screenSubject();
        screen.id = screenSubjectId;
        QVERIFY(world.open(practiceItem(3, QStringLiteral("2"), itemSubject), screen));
        world.answer(true);
        TestSupport::wait(world.cubit().recordLeaving());
        QString seen;
        for (const auto &report : Database::getBox<SubjectLocalReport>(Boxes::subjectReport).values()) {
            const auto &subject = report.subject;
            seen = QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(report.reports.value(0).mastery)
                       .arg(QString::fromUtf8(subject.at("id").as_string().c_str()), QString::fromUtf8(subject.at("name").as_string().c_str()),
                            QString::fromUtf8(subject.at("color").as_string().c_str()), QString::fromUtf8(subject.at("icon").as_string().c_str()));
        }
        QCOMPARE(seen, record);
    }

    // The screen goes only after its exit animation: a practice screen opened meanwhile keeps
    // its own session and load, and each session is recorded once with its own item and time.
    void screenOpenedWhileTheLastOneSlidesAway()
    {
        PracticeWorld world;
        auto &cubit = world.cubit();
        // The number that open returns names this session, and leave takes it, so the late leave
        // of the first screen cannot end the second one's session. The first session's time is the
        // 10000 that pass before the second opens.
        const int first = cubit.open(PracticeWorld::screenSubject(), practiceItem(3, QStringLiteral("2")));
        world.clock->advance(10'000);
        Content next = practiceItem(3, QStringLiteral("2"));
        next.id = QStringLiteral("p2");
        next.name = QStringLiteral("Comparing fractions");
        const int second = cubit.open(PracticeWorld::screenSubject(), next);
        QVERIFY(second != first);
        cubit.leave(first); // the first screen is destroyed now
        world.clock->advance(500);
        QTRY_COMPARE(cubit.status(), PracticeCubit::LoadedQuestion);
        QCOMPARE(cubit.itemName(), next.name);
        world.clock->advance(2000);
        cubit.leave(second);
        cubit.leave(second);
        QTRY_COMPARE(world.records().size(), 2);
        QStringList seen;
        for (const auto &record : world.records())
            seen << QStringLiteral("%1 %2").arg(record.contentID).arg(record.time);
        seen.sort();
        QCOMPARE(seen, (QStringList{QStringLiteral("p1 10000"), QStringLiteral("p2 2500")}));
    }

    // A classroom PC shows the questions at once while the host still holds their pictures; a
    // picture shows once its copy came. A host that a lesson look-up found silent a moment ago is
    // not asked for pictures.
    void classroomPicturesComeAfterTheQuestions()
    {
        const QByteArray question = R"({"q": "Which shape?", "questionImage": "shape.png", "A": {"key": "A", "type": "text", "value": "a"},
            "B": {"key": "B", "type": "text", "value": "b"}, "C": {"key": "C", "type": "text", "value": "c"},
            "D": {"key": "D", "type": "text", "value": "d"}, "correct_feedback": "", "feedbackImage": ""})";
        PracticeWorld world("[[{\"q1\": " + question + "}]]");
        QFile picture(world.folder + QStringLiteral("/.Tarsel_content/AssessmentImages_english/shape.png"));
        // The order of the conditions matters: the folder has to exist before the file can be
        // created, and write returns 3 for the three bytes of png.
        QVERIFY(QDir().mkpath(QFileInfo(picture).path()) && picture.open(QIODevice::WriteOnly) && picture.write("png") == 3);
        // Closing flushes the buffered bytes; until then a reader could find an empty file.
        picture.close();
        HeldHost host(world.folder);
        // Holds back only the picture requests; anything else the host is asked for goes through,
        // so the questions can load.
        host.holds = [](const QString &target) { return target.contains(QLatin1String("AssessmentImages")); };
        QVERIFY(host.useOnThisPc());

        QVERIFY(world.open(practiceItem(3, QStringLiteral("2"))));
        QCOMPARE(world.cubit().status(), PracticeCubit::LoadedQuestion);
        // Makes sure the picture has been asked for before checking that the page shows none;
        // otherwise the empty source could just mean that no request was made yet.
        QTRY_VERIFY(host.held() > 0);
        PracticeQuestion page;
        QCOMPARE(page.imageSource(), QString());
        host.holds = {};
        host.release();
        QTRY_COMPARE(page.imageSource(), HostContent::copyContentRoot() + QStringLiteral("/AssessmentImages_english/shape.png"));
        TestSupport::wait(world.cubit().recordLeaving());

        // The look-up fails while the host is silent. The silence ends before the screen opens, so
        // the second opening runs against a host that could answer.
        host.silent = true;
        QVERIFY(!TestSupport::wait(HostContent::hostHas(QStringLiteral("simulation/a.html"))));
        host.silent = false;
        const qsizetype asked = host.requests().size();
        QVERIFY(world.open(practiceItem(3, QStringLiteral("2"))));
        QCOMPARE(world.cubit().status(), PracticeCubit::LoadedQuestion);
        QCOMPARE(host.requests().mid(asked).filter(QStringLiteral("AssessmentImages")), QStringList());
        TestSupport::wait(world.cubit().recordLeaving());
    }

    // A bank that cannot be loaded, or one without questions, leaves an empty session: nothing
    // to choose, the button does nothing, and leaving records the time with mastery 0.
    void unusableBank_data()
    {
        QTest::addColumn<QByteArray>("levels");
        QTest::addColumn<int>("status");
        // The entry's value is a number where a question object is needed, so loading fails; the
        // two rows below have the right shape and load without any question.
        QTest::newRow("malformed") << QByteArray("[[{\"x\": 1}]]") << int(PracticeCubit::Failed);
        QTest::newRow("no levels") << QByteArray("[]") << int(PracticeCubit::LoadedQuestion);
        QTest::newRow("first level empty") << QByteArray("[[]]") << int(PracticeCubit::LoadedQuestion);
    }
    void unusableBank()
    {
        QFETCH(QByteArray, levels);
        QFETCH(int, status);
        PracticeWorld world(levels);
        QVERIFY(world.open(practiceItem(3, QStringLiteral("2"))));
        QCOMPARE(int(world.cubit().status()), status);
        QVERIFY(!world.cubit().hasQuestion());
        // Key 1 names an option's place and is taken as handled even though there is no option to
        // choose.
        QVERIFY(world.cubit().chooseByKey(QStringLiteral("1")));
        world.cubit().pressAction();
        QCOMPARE(world.cubit().action(), PracticeCubit::Unset);
        PracticeQuestion page;
        QCOMPARE(page.options()->count(), 0);
        world.clock->advance(1000);
        TestSupport::wait(world.cubit().recordLeaving());
        QCOMPARE(world.records().size(), 1);
        QCOMPARE(world.records()[0].mastery, 0.0);
        QCOMPARE(world.records()[0].time, qint64(1500));
    }

    // A level emptied in the middle of a bank: passing into it shows an empty body, no crash.
    void passingIntoAnEmptyLevel()
    {
        // Cuts the outer brackets off a one-level bank and puts an empty level behind it: [[q1,
        // q2]] becomes [[q1, q2], []].
        PracticeWorld world(QByteArray("[") + levelsJson(1, 2).mid(1, levelsJson(1, 2).size() - 2) + ", []]");
        QVERIFY(world.open(practiceItem(1, QStringLiteral("2"))));
        world.answer(true);
        QCOMPARE(world.cubit().action(), PracticeCubit::SuccedLvl);
        world.cubit().pressAction();
        QCOMPARE(world.cubit().pageLevel(), 2);
        QVERIFY(!world.cubit().hasQuestion());
        world.cubit().choose(0);
        QCOMPARE(world.cubit().action(), PracticeCubit::Unset);
        TestSupport::wait(world.cubit().recordLeaving());
    }

    // Digits count from 1 and letters from a in either case, so 4 gives index 3 and c gives 2. An
    // index of -1 marks a key that must be refused and leave nothing selected.
    void keyboardChoice_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        QTest::newRow("1") << "1" << 0;
        QTest::newRow("4") << "4" << 3;
        QTest::newRow("A") << "A" << 0;
        QTest::newRow("c") << "c" << 2;
        QTest::newRow("5") << "5" << -1;
        QTest::newRow("e") << "e" << -1;
        QTest::newRow("two characters") << "12" << -1;
    }
    void keyboardChoice()
    {
        QFETCH(QString, key);
        QFETCH(int, index);
        PracticeWorld world;
        QVERIFY(world.open(practiceItem(3, QStringLiteral("2"))));
        QCOMPARE(world.cubit().chooseByKey(key), index >= 0);
        const auto &session = world.cubit().session();
        QCOMPARE(session.selectedOption, index >= 0 ? session.currentQuestion.options[index] : Option{});
        TestSupport::wait(world.cubit().recordLeaving());
    }

    // The route's arguments carry the whole item and subject.
    void routeArgumentsRoundTrip()
    {
        // A wrong-answer count that is not a number has to survive as text, so the round trip may
        // not convert it.
        Content item = practiceItem(3, QStringLiteral("two"));
        item.levels = 3;
        const QVariantMap args = PracticeArguments::of(PracticeWorld::screenSubject(), item);
        QCOMPARE(PracticeArguments::contentOf(args.value(QStringLiteral("content"))), item);
        QCOMPARE(PracticeArguments::subjectOf(args.value(QStringLiteral("subject"))), PracticeWorld::screenSubject());
    }
};

QTEST_MAIN(TestPracticeCubit)
#include "tst_practice_cubit.moc"
