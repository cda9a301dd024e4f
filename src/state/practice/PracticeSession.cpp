/*
 * Works out how a practice session moves, as functions that take a PracticeScreenState and hand
 * back a new state or a PracticeStateUpdate. loaded() gives the first state; then choose(),
 * judge() and advance() each describe one change, and apply() must merge it before the next is
 * asked for. The stored action links them: judge() sets the outcome and the new level, and
 * advance() reads both to find the next question.
 */
#include "state/practice/PracticeSession.h"

#include "util/Log.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

PracticeRules PracticeRules::of(const Content &item, int levels)
{
    PracticeRules rules;
    rules.levels = levels;
    rules.streakCount = std::max(1, item.streakCount);
    bool ok = false;
    // Spaces around the number are allowed: " 3 " gives 3, while "2.5" or an empty text fails to
    // parse and gives 1.
    const int incorrect = item.incorrectStreak.trimmed().toInt(&ok);
    rules.incorrectStreak = ok ? incorrect : 1;
    return rules;
}

const QList<Question> &PracticeScreenState::questionsOf(int number) const
{
    // The result is a reference, so a level outside the bank needs an empty list that outlives the
    // call. Levels are found by their place in the list, not by their own level field.
    static const QList<Question> none;
    return number >= 1 && number <= levels.size() ? levels[number - 1].questions : none;
}

QString PracticeStateUpdate::describe() const
{
    QStringList parts{PracticeSession::actionName(action)};
    if (!selectedOption.isEmpty())
        parts << QStringLiteral("option %1").arg(selectedOption.key);
    if (level)
        parts << QStringLiteral("level %1").arg(*level);
    if (questionIndex)
        parts << QStringLiteral("question %1").arg(*questionIndex);
    if (streak)
        parts << QStringLiteral("streak %1").arg(*streak);
    if (incorrectStreak)
        parts << QStringLiteral("incorrect %1").arg(*incorrectStreak);
    if (mastery)
        parts << QStringLiteral("mastery %1").arg(*mastery);
    return QStringLiteral("PracticeStateUpdate(%1)").arg(parts.join(QStringLiteral(", ")));
}

namespace PracticeSession {

namespace {

Question firstOf(const PracticeScreenState &state, int level)
{
    const auto &questions = state.questionsOf(level);
    return questions.isEmpty() ? Question{} : questions.first();
}

// After an answer that neither passes nor loses the level: the next question, or the level
// again from its first question after its last one.
PracticeAction nextInLevel(const PracticeScreenState &state)
{
    // With 5 questions, index 4 gives 5 >= 5, so the level restarts.
    const bool last = state.questionIndex + 1 >= state.questionsOf(state.level).size();
    qCDebug(lcState) << (last ? "Restart Level" : "Next Question");
    return last ? PracticeAction::restart : PracticeAction::nextQuestion;
}

} // namespace

// Works on its own copy of the state. An update that leaves selectedOption empty clears the
// choice, which is why judge() passes the current one along.
PracticeScreenState apply(PracticeScreenState state, const PracticeStateUpdate &update)
{
    state.action = update.action;
    state.selectedOption = update.selectedOption;
    if (update.level)
        state.level = *update.level;
    if (update.currentQuestion)
        state.currentQuestion = *update.currentQuestion;
    if (update.submitted)
        state.submitted = *update.submitted;
    if (update.questionIndex)
        state.questionIndex = *update.questionIndex;
    if (update.streak)
        state.streak = *update.streak;
    if (update.incorrectStreak)
        state.incorrectStreak = *update.incorrectStreak;
    if (update.mastery)
        state.mastery = *update.mastery;
    return state;
}

PracticeScreenState loaded(QList<LevelQuestions> levels)
{
    PracticeScreenState state;
    state.levels = std::move(levels);
    // Reads state.levels, so the levels must be in place first. A bank without levels gives the
    // empty question, and choose() then does nothing.
    state.currentQuestion = firstOf(state, 1);
    return state;
}

std::optional<PracticeStateUpdate> choose(const PracticeScreenState &state, const Option &option)
{
    if (state.submitted || !state.hasQuestion())
        return std::nullopt;
    return PracticeStateUpdate{.action = PracticeAction::submit, .selectedOption = option};
}

// Level b owns the mastery from (b - 1) × d to b × d, and one answer moves it by d ÷ S. With 4
// levels and S = 5, d is 0.25 and a step 0.05: on level 2 at 0.25, a right answer gives 0.30 and a
// wrong one after it 0.25 again, if it does not lose the level.
PracticeStateUpdate judge(const PracticeScreenState &state, const PracticeRules &rules)
{
    const int b = state.level;
    const double d = rules.share();
    const double step = d / rules.streakCount;
    PracticeAction action = PracticeAction::unset;
    int level = b;
    int streak = state.streak;
    int incorrectStreak = state.incorrectStreak;
    double mastery = state.mastery;

    if (state.currentQuestion.isAnsweredBy(state.selectedOption)) {
        // Equality is enough: the streak starts at 0, grows by one and returns to 0 on a pass, so
        // it cannot skip past S.
        if (state.streak + 1 == rules.streakCount) {
            if (b == rules.levels) {
                // Set outright, as b * d could miss 1 by a rounding error.
                mastery = 1;
                action = PracticeAction::completeTest;
                qCDebug(lcState) << "Passed Test";
            } else {
                mastery = b * d;
                level = b + 1;
                action = PracticeAction::succedLvl;
                qCDebug(lcState) << "Suceeded Level";
            }
            streak = 0;
        } else {
            action = nextInLevel(state);
            // The cap matters after a broken streak. With d = 0.25 and S = 5, four right and one
            // wrong on level 1 leave 0.15; the next two right answers reach 0.25, and the
            // following two stay there until the fifth passes the level.
            mastery = std::min(state.mastery + step, b * d);
            streak = state.streak + 1;
        }
        incorrectStreak = 0;
    } else {
        if (state.incorrectStreak + 1 == rules.incorrectStreak) {
            if (b == 1) {
                mastery = 0;
                action = PracticeAction::failTest;
                qCDebug(lcState) << "Fail Test";
            } else {
                // Falls to the start of the level below: from level 3 of 4, (3 - 2) × 0.25 = 0.25.
                mastery = (b - 2) * d;
                if (b == 2) {
                    mastery = 0;
                    qCDebug(lcState) << "Reset to 0";
                }
                level = b - 1;
                action = PracticeAction::failLvl;
            }
            incorrectStreak = 0;
        } else {
            action = nextInLevel(state);
            mastery = std::max(state.mastery - step, (b - 1) * d);
            incorrectStreak = state.incorrectStreak + 1;
        }
        streak = 0;
    }
    // questionIndex is left out: it keeps the judged question's place, even when level has
    // changed, until advance() sets it.
    return PracticeStateUpdate{.action = action,
                               .selectedOption = state.selectedOption,
                               .level = level,
                               .currentQuestion = state.currentQuestion,
                               .submitted = true,
                               .streak = streak,
                               .incorrectStreak = incorrectStreak,
                               .mastery = mastery};
}

std::optional<Step> advance(const PracticeScreenState &state)
{
    const auto toQuestion = [&state](int level, int index) {
        const auto &questions = state.questionsOf(level);
        // Setting the action to unset makes another advance() return nothing until a new answer is
        // judged. An index past the end, as on a level without questions, gives the empty
        // question.
        return PracticeStateUpdate{.action = PracticeAction::unset,
                                   .selectedOption = Option{},
                                   .currentQuestion = index < questions.size() ? questions[index] : Question{},
                                   .submitted = false,
                                   .questionIndex = index};
    };
    switch (state.action) {
    case PracticeAction::nextQuestion:
        return Step{toQuestion(state.level, state.questionIndex + 1), PageMove::nextQuestion};
    case PracticeAction::restart:
        return Step{toQuestion(state.level, 0), PageMove::firstQuestion};
    case PracticeAction::succedLvl:
        // judge() has already changed state.level, here and for failLvl, so it is not moved again.
        return Step{toQuestion(state.level, 0), PageMove::nextLevel};
    case PracticeAction::failLvl:
        return Step{toQuestion(state.level, 0), PageMove::previousLevel};
    default:
        return std::nullopt;
    }
}

QString masteryPercent(double mastery)
{
    // Halves round away from zero: 0.125 gives "13". Two digits is only a minimum, so 1 gives
    // "100".
    return QStringLiteral("%1").arg(qlonglong(std::llround(mastery * 100.0)), 2, 10, QLatin1Char('0'));
}

QString actionName(PracticeAction action)
{
    switch (action) {
    case PracticeAction::submit: return QStringLiteral("submit");
    case PracticeAction::nextQuestion: return QStringLiteral("nextQuestion");
    case PracticeAction::restart: return QStringLiteral("restart");
    case PracticeAction::succedLvl: return QStringLiteral("succedLvl");
    case PracticeAction::failLvl: return QStringLiteral("failLvl");
    case PracticeAction::failTest: return QStringLiteral("failTest");
    case PracticeAction::completeTest: return QStringLiteral("completeTest");
    case PracticeAction::unset: return QStringLiteral("unset");
    }
    return {};
}

} // namespace PracticeSession
