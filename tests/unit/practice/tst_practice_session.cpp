/*
 * Checks the rules of a practice session on plain state values: how an answer changes mastery,
 * level and counters, and where the button leads next. PracticeSession's functions take a state
 * and give an update, which apply turns into the next state, so no cubit, clock or storage is
 * needed. The order is choose, judge, advance, with apply after each; once an answer is judged,
 * choose gives nothing until the update from advance has been applied. The helper play runs that
 * cycle over a string of answers.
 */
#include "PracticeFixtures.h"

#include "services/practice/PracticeRecord.h"
#include "state/practice/PracticeSession.h"

#include <QTest>

using namespace PracticeFixtures;

namespace {

// An option of the question on screen that is not its answer.
Option wrongOption(const Question &question)
{
    // isAnsweredBy decides, so the helpers do not depend on which key is right. A question without
    // options yields an empty Option.
    for (const auto &option : question.options)
        if (!question.isAnsweredBy(option))
            return option;
    return {};
}

Option rightOption(const Question &question)
{
    for (const auto &option : question.options)
        if (question.isAnsweredBy(option))
            return option;
    return {};
}

// One judged state as text, such as nextQuestion L1 0.0833 s1 i0 q0: a streak of 1, no wrong
// answers, question 0. Four decimals hide binary rounding and still tell 1/12 from 1/9.
QString line(const PracticeScreenState &s)
{
    return QStringLiteral("%1 L%2 %3 s%4 i%5 q%6")
        .arg(PracticeSession::actionName(s.action))
        .arg(s.level)
        .arg(s.mastery, 0, 'f', 4)
        .arg(s.streak)
        .arg(s.incorrectStreak)
        .arg(s.questionIndex);
}

// Plays a run of answers ("R" right, "W" wrong): each answer is chosen, judged, and the button
// then moves on as the pupil would press it. One line per judged answer: the action, level,
// mastery, counters and the question's place at judging time.
QStringList play(PracticeScreenState state, const PracticeRules &rules, const QString &answers)
{
    QStringList lines;
    for (const QChar answer : answers) {
        const Option option = answer == u'R' ? rightOption(state.currentQuestion) : wrongOption(state.currentQuestion);
        // Gives nothing once the session is finished: after failTest or completeTest advance has
        // no step, the answer stays judged, and a further letter ends the run here.
        const auto chosen = PracticeSession::choose(state, option);
        if (!chosen)
            return lines << QStringLiteral("no choice possible");
        state = PracticeSession::apply(state, *chosen);
        state = PracticeSession::apply(state, PracticeSession::judge(state, rules));
        // Noted before advance, which clears the action and moves the question index; level and
        // counters are already the new ones.
        lines << line(state);
        if (const auto step = PracticeSession::advance(state))
            state = PracticeSession::apply(state, step->update);
    }
    return lines;
}

} // namespace

// The judging rules of a practice session: how mastery moves, when a level is passed, repeated
// or lost, and what is recorded.
class TestPracticeSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With L levels and a streak count S, a right answer adds 1/(L x S) and a wrong one takes as
    // much away, kept between (b-1)/L and b/L on level b. S right answers in a row pass the level,
    // C wrong ones in a row lose it.
    void judging_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("perLevel");
        QTest::addColumn<int>("streakCount");
        QTest::addColumn<QString>("incorrectStreak");
        QTest::addColumn<int>("startLevel");
        QTest::addColumn<double>("startMastery");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("4 levels, S=3: three right on level 1 raise by 1/12 twice, then 0.25 and level 2")
            << 4 << 4 << 3 << "2" << 1 << 0.0 << "RRR"
            << QStringList{"nextQuestion L1 0.0833 s1 i0 q0", "nextQuestion L1 0.1667 s2 i0 q1",
                           "succedLvl L2 0.2500 s0 i0 q2"};
        // The first wrong answer would give 0.4167, but 0.5 is the floor of level 3. Losing the
        // level sets mastery to the start of level 2, (2-1)/4.
        QTest::newRow("C=2: two wrong on level 3 of 4 give 0.25 and level 2")
            << 4 << 4 << 3 << "2" << 3 << 0.5 << "WW"
            << QStringList{"nextQuestion L3 0.5000 s0 i1 q0", "failLvl L2 0.2500 s0 i0 q1"};
        QTest::newRow("C=2: two wrong on level 2 reset to 0 and level 1")
            << 4 << 4 << 3 << "2" << 2 << 0.25 << "WW"
            << QStringList{"nextQuestion L2 0.2500 s0 i1 q0", "failLvl L1 0.0000 s0 i0 q1"};
        QTest::newRow("C=2: two wrong on level 1 fail the topic")
            << 4 << 4 << 3 << "2" << 1 << 0.0 << "WW"
            << QStringList{"nextQuestion L1 0.0000 s0 i1 q0", "failTest L1 0.0000 s0 i0 q1"};
        QTest::newRow("a right answer never lifts mastery above b/L")
            << 4 << 4 << 3 << "2" << 1 << 0.24 << "R" << QStringList{"nextQuestion L1 0.2500 s1 i0 q0"};
        // 0.26 - 0.0833 = 0.1767 is raised to 1/4; with a limit of 3 the second wrong answer does
        // not yet lose the level.
        QTest::newRow("a wrong answer never drops mastery below (b-1)/L")
            << 4 << 4 << 3 << "3" << 2 << 0.26 << "WW"
            << QStringList{"nextQuestion L2 0.2500 s0 i1 q0", "nextQuestion L2 0.2500 s0 i2 q1"};
        // At the fifth answer mastery is already 0.25, yet the level is passed only at the sixth:
        // the streak decides, not the mastery.
        QTest::newRow("a wrong answer breaks the streak, the next right one clears the wrong count")
            << 4 << 6 << 3 << "2" << 1 << 0.0 << "RRWRRR"
            << QStringList{"nextQuestion L1 0.0833 s1 i0 q0", "nextQuestion L1 0.1667 s2 i0 q1",
                           "nextQuestion L1 0.0833 s0 i1 q2", "nextQuestion L1 0.1667 s1 i0 q3",
                           "nextQuestion L1 0.2500 s2 i0 q4", "succedLvl L2 0.2500 s0 i0 q5"};
        QTest::newRow("a non-numeric incorrect_streak loses the level at the first wrong answer")
            << 4 << 4 << 3 << "two" << 2 << 0.3 << "W" << QStringList{"failLvl L1 0.0000 s0 i0 q0"};
        QTest::newRow("a non-numeric incorrect_streak fails level 1 at the first wrong answer")
            << 4 << 4 << 3 << "" << 1 << 0.05 << "W" << QStringList{"failTest L1 0.0000 s0 i0 q0"};
        // Two questions cannot hold a streak of 3, so the level could never be passed if a restart
        // cleared the counters. The streak goes 1, 2, then 3 on the first question again.
        QTest::newRow("the last question of a level restarts it with the counters kept")
            << 3 << 2 << 3 << "2" << 1 << 0.0 << "RRR"
            << QStringList{"nextQuestion L1 0.1111 s1 i0 q0", "restart L1 0.2222 s2 i0 q1",
                           "succedLvl L2 0.3333 s0 i0 q0"};
        // 0.5 - 1/9 = 0.3889; another ninth off would give 0.2778, so the floor of 1/3 holds. The
        // third wrong answer falls on the repeated first question.
        QTest::newRow("wrong answers carry over a restart too")
            << 3 << 2 << 3 << "3" << 2 << 0.5 << "WWW"
            << QStringList{"nextQuestion L2 0.3889 s0 i1 q0", "restart L2 0.3333 s0 i2 q1",
                           "failLvl L1 0.0000 s0 i0 q0"};
        QTest::newRow("3 levels, S=3: one right answer gives 1/9")
            << 3 << 4 << 3 << "2" << 1 << 0.0 << "R" << QStringList{"nextQuestion L1 0.1111 s1 i0 q0"};
        // Level 2 is the last, so its streak has no level to go up to: the level stays 2 and
        // mastery becomes 2/2.
        QTest::newRow("the streak on the last level masters the topic")
            << 2 << 2 << 1 << "2" << 1 << 0.0 << "RR"
            << QStringList{"succedLvl L2 0.5000 s0 i0 q0", "completeTest L2 1.0000 s0 i0 q0"};
        QTest::newRow("a streak_count below 1 passes a level at each right answer")
            << 2 << 2 << 0 << "2" << 1 << 0.0 << "R" << QStringList{"succedLvl L2 0.5000 s0 i0 q0"};
    }
    void judging()
    {
        QFETCH(int, levels);
        QFETCH(int, perLevel);
        QFETCH(int, streakCount);
        QFETCH(QString, incorrectStreak);
        QFETCH(int, startLevel);
        QFETCH(double, startMastery);
        QFETCH(QString, answers);
        QFETCH(QStringList, expected);
        auto state = PracticeSession::loaded(bank(levels, perLevel));
        // Level and question are set together, because play picks its options from currentQuestion
        // and the state has to show a question of the level it names. The question index stays 0,
        // which fits first().
        state.level = startLevel;
        state.currentQuestion = state.questionsOf(startLevel).first();
        state.mastery = startMastery;
        const auto rules = PracticeRules::of(practiceItem(streakCount, incorrectStreak), levels);
        QCOMPARE(play(state, rules, answers), expected);
    }

    // The button after judging: the next question, the level again, or the first question of the
    // level above or below; the choice is cleared and the question can be answered again.
    void actionButtonMovesOn_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("questionIndex");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("move");
        QTest::newRow("next question") << int(PracticeAction::nextQuestion) << 1 << 1 << "l1q2" << int(PageMove::nextQuestion);
        QTest::newRow("restart") << int(PracticeAction::restart) << 1 << 0 << "l1q1" << int(PageMove::firstQuestion);
        // The level column holds the level after judging: here the state already says 2, and
        // advance only brings up that level's first question.
        QTest::newRow("level passed") << int(PracticeAction::succedLvl) << 2 << 0 << "l2q1" << int(PageMove::nextLevel);
        QTest::newRow("level lost") << int(PracticeAction::failLvl) << 1 << 0 << "l1q1" << int(PageMove::previousLevel);
    }
    void actionButtonMovesOn()
    {
        QFETCH(int, action);
        QFETCH(int, level);
        QFETCH(int, questionIndex);
        QFETCH(QString, question);
        QFETCH(int, move);
        auto state = PracticeSession::loaded(bank(2, 2));
        state.action = PracticeAction(action);
        state.level = level; // judging already raised or lowered it
        state.submitted = true;
        state.selectedOption = state.currentQuestion.options.first();
        const auto step = PracticeSession::advance(state);
        QVERIFY(step);
        QCOMPARE(int(step->move), move);
        state = PracticeSession::apply(state, step->update);
        QCOMPARE(state.currentQuestion.id, question);
        QCOMPARE(state.questionIndex, questionIndex);
        QCOMPARE(state.action, PracticeAction::unset);
        QVERIFY(!state.submitted);
        QVERIFY(state.selectedOption.isEmpty());
        QVERIFY(PracticeSession::choose(state, state.currentQuestion.options.first()));

        // These have nothing to move on to: submit and unset come before judging, and failTest and
        // completeTest end the session.
        for (auto other : {PracticeAction::submit, PracticeAction::failTest, PracticeAction::completeTest, PracticeAction::unset}) {
            state.action = other;
            QVERIFY(!PracticeSession::advance(state));
        }
    }

    // A new choice replaces the selection until the answer is judged; after that taps do nothing.
    void choiceUntilJudged()
    {
        auto state = PracticeSession::loaded(bank(1, 2));
        // A reference into state, not a copy. It stays usable through the assignments because
        // state is overwritten in place and choosing and judging keep the same question.
        const auto &options = state.currentQuestion.options;
        state = PracticeSession::apply(state, *PracticeSession::choose(state, options[0]));
        state = PracticeSession::apply(state, *PracticeSession::choose(state, options[2]));
        QCOMPARE(state.selectedOption, options[2]);
        QCOMPARE(state.action, PracticeAction::submit);
        state = PracticeSession::apply(state, PracticeSession::judge(state, PracticeRules::of(practiceItem(3, "2"), 1)));
        QVERIFY(!PracticeSession::choose(state, options[1]));
        QCOMPARE(state.selectedOption, options[2]);
    }

    // Without levels or questions there is nothing to choose and nothing to move on to.
    void emptyBankHasNothingToDo()
    {
        for (const auto &levels : {QList<LevelQuestions>{}, QList<LevelQuestions>{LevelQuestions{1, {}}}}) {
            const auto state = PracticeSession::loaded(levels);
            QVERIFY(!state.hasQuestion());
            QVERIFY(!PracticeSession::choose(state, Option{QStringLiteral("A"), OptionType::text, QStringLiteral("x")}));
            QVERIFY(!PracticeSession::advance(state));
        }
    }

    void masteryShownAndRecorded_data()
    {
        // The percentage is rounded and padded to two digits, and cutToTwoDecimals rounds as well:
        // 2/3 gives 0.67, not 0.66. 0.125 has an exact binary form, so it is a real tie and shows
        // that halves go up.
        QTest::addColumn<double>("mastery");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("recorded");
        QTest::newRow("none") << 0.0 << "00" << 0.0;
        QTest::newRow("padded to two digits") << 0.05 << "05" << 0.05;
        QTest::newRow("1/9") << 1.0 / 9 << "11" << 0.11;
        QTest::newRow("1/12") << 1.0 / 12 << "08" << 0.08;
        QTest::newRow("2/3") << 2.0 / 3 << "67" << 0.67;
        QTest::newRow("1/8, a tie, goes up") << 0.125 << "13" << 0.13;
        QTest::newRow("whole") << 1.0 << "100" << 1.0;
    }
    void masteryShownAndRecorded()
    {
        QFETCH(double, mastery);
        QFETCH(QString, percent);
        QFETCH(double, recorded);
        QCOMPARE(PracticeSession::masteryPercent(mastery), percent);
        QCOMPARE(PracticeRecord::cutToTwoDecimals(mastery), recorded);
    }
};

// The rules need no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPracticeSession)
#include "tst_practice_session.moc"
