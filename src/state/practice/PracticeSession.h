#pragma once

#include "models/Content.h"
#include "models/practice/Question.h"

#include <QList>
#include <QString>

#include <optional>

// The rules of a practice session, apart from any screen: how an answer is judged, how mastery
// moves, when a level is passed, repeated or lost, and what the action button does next. The
// practice state holder keeps one PracticeScreenState and changes it only through these.

// What the action button does next, in this order.
enum class PracticeAction { submit, nextQuestion, restart, succedLvl, failLvl, failTest, completeTest, unset };

// The numbers a topic is judged by.
struct PracticeRules {
    int levels = 0;          // L: levels in the loaded bank
    int streakCount = 1;     // S: right answers in a row that pass a level
    int incorrectStreak = 1; // C: wrong answers in a row that lose a level

    // From the item: S is its "streak_count", counted as 1 when it is below 1 (an item without
    // it could never be passed, and its mastery steps would be infinite); C is its
    // "incorrect_streak" read as a whole number, 1 when it is not one.
    static PracticeRules of(const Content &item, int levels);
    // d: the mastery share of one level (1 ÷ L; 0 without levels).
    double share() const { return levels > 0 ? 1.0 / levels : 0.0; }
};

// The session as the screen shows it.
struct PracticeScreenState {
    QList<LevelQuestions> levels;
    int level = 1; // 1-based
    Question currentQuestion;
    int questionIndex = 0; // within the level, 0-based
    Option selectedOption;
    double mastery = 0;
    int streak = 0;
    int incorrectStreak = 0;
    PracticeAction action = PracticeAction::unset;
    bool submitted = false;

    // The questions of a level (none for a level the bank does not have).
    const QList<Question> &questionsOf(int level) const;
    // Whether a question is on screen (the bank has levels and the level has questions).
    bool hasQuestion() const { return !currentQuestion.isEmpty(); }
};

// A change of the session: action and selectedOption always, the others when present.
struct PracticeStateUpdate {
    static constexpr const char *name = "PracticeStateUpdate";
    PracticeAction action = PracticeAction::unset;
    Option selectedOption;
    std::optional<int> level;
    std::optional<Question> currentQuestion;
    std::optional<bool> submitted;
    std::optional<int> questionIndex;
    std::optional<int> streak;
    std::optional<int> incorrectStreak;
    std::optional<double> mastery;

    QString describe() const;
};

// How the question and level pages move when an update is applied.
enum class PageMove { none, nextQuestion, firstQuestion, nextLevel, previousLevel };

namespace PracticeSession {

// The session after an update: action and selection replaced, each present value replaced.
PracticeScreenState apply(PracticeScreenState state, const PracticeStateUpdate &update);

// The session at the start of a loaded bank: the levels, the first question of the first level.
PracticeScreenState loaded(QList<LevelQuestions> levels);

// A tap on an option: selects it until the answer is judged; nothing once it is.
std::optional<PracticeStateUpdate> choose(const PracticeScreenState &state, const Option &option);

// Judges the selected option against the current question (the action is submit).
PracticeStateUpdate judge(const PracticeScreenState &state, const PracticeRules &rules);

// What the action button does for nextQuestion, restart, succedLvl and failLvl: the update to
// the next or first question and the pages' move. Nothing for the other actions.
struct Step {
    PracticeStateUpdate update;
    PageMove move = PageMove::none;
};
std::optional<Step> advance(const PracticeScreenState &state);

// "05" for 0.05: 100 × mastery rounded to a whole number, at least two digits.
QString masteryPercent(double mastery);

QString actionName(PracticeAction action);

} // namespace PracticeSession
