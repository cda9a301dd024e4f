#pragma once

#include <QString>
#include <boost/json/object.hpp>

// The kind of a practice option: a text, a picture, or not said by the question bank.
enum class OptionType { text, image, unset };

// One of the four answers of a practice question. Two options are the same answer when their
// values are equal; keys and kinds are not compared (the keys are given anew when the options
// are shuffled). Immutable; the empty option (all defaults) stands for no choice.
struct Option {
    QString key;
    OptionType type = OptionType::unset;
    QString value; // the text, or the picture's file name (offline) or web address (online)

    // From a question bank's option object: "key" (absent: ""), "type" ("text" gives text, any
    // other value image, absent unset) and "value". Fails with a text naming the missing or
    // mistyped member: "value" is required, and present members must be texts.
    static Option fromMap(const boost::json::object &map);
    Option copyWith(const QString &newKey) const;

    bool sameAnswer(const Option &other) const { return value == other.value; }
    bool isEmpty() const { return *this == Option{}; }
    bool operator==(const Option &) const = default;
};
