#pragma once

#include "models/Content.h"
#include "models/practice/Question.h"

#include <QByteArray>
#include <QString>

// Question banks and items for the practice tests (kept out of the test files, which moc reads).
namespace PracticeFixtures {

// A question object in the bank's layout whose right answer (stored under "A") is `right`.
QByteArray questionJson(const QString &text, const QString &right, const QString &wrong1 = QStringLiteral("w1"),
                        const QString &wrong2 = QStringLiteral("w2"), const QString &wrong3 = QStringLiteral("w3"));

// A bank of `levels` levels with `perLevel` questions each; question "l<level>q<n>" has the right
// answer "right l<level>q<n>".
QList<LevelQuestions> bank(int levels, int perLevel);

// A practice item: streak_count S, incorrect_streak C (as the item's text).
Content practiceItem(int streakCount, const QString &incorrectStreak, const QString &subjectId = QStringLiteral("maths"));

// The levels of a topic as the bank file's JSON text: a list of levels of entries
// {"<id>": question}.
QByteArray levelsJson(int levels, int perLevel, const QString &prefix = QStringLiteral("q"));

} // namespace PracticeFixtures
