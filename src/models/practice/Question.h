#pragma once

#include "models/practice/Option.h"

#include <QList>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

// One multiple-choice question of a practice topic. Its four options are in the order they are
// shown, keyed "A" to "D" by that order; its answer is the option the question bank stores under
// "A", wherever the shuffle put it. Immutable; the empty question (all defaults) stands for none.
struct Question {
    QString id;
    QList<Option> options;
    Option answer;
    QString text;          // "q"
    QString image;         // "questionImage": a file name (offline) or web address (online), or ""
    QString feedback;      // "correct_feedback"
    QString feedbackImage; // "feedbackImage": a web address when it contains "http", else a file name

    // From a question object: the options "A" to "D" (Option::fromMap) put into a random order
    // (Randomness::instance()) and keyed anew by their places, the answer read again from "A",
    // and the four texts. Fails with a text naming what is missing or mistyped: each of "q",
    // "questionImage", "correct_feedback", "feedbackImage" must be present (null reads as "") and
    // a text; each option must be an object.
    static Question fromJSON(const boost::json::object &map);
    Question copyWith(const QString &newId) const;

    // Whether the option is the right answer (same value as the answer).
    bool isAnsweredBy(const Option &option) const { return answer.sameAnswer(option); }
    bool isEmpty() const { return *this == Question{}; }
    bool operator==(const Question &) const = default;
};

// The questions of one level of a topic, in a random order. Levels are numbered from 1.
struct LevelQuestions {
    int level = 1;
    QList<Question> questions;
    bool operator==(const LevelQuestions &) const = default;
};

// A topic's levels as the question bank lists them: a list (one entry per level, in level
// order) of lists of entries, each entry an object whose one member is named by the question's id
// and holds the question object. Every level's questions are shuffled. A level may be empty.
// Fails with a text naming the level, the entry and the fault when the shape is anything else.
QList<LevelQuestions> levelsFromJson(const boost::json::value &levels);
