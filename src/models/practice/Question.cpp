/*
 * Turns a topic's JSON levels into questions ready to show. levelsFromJson walks the levels and
 * their entries, hands each body to Question::fromJSON, sets the id from the member name and
 * shuffles the finished level. A Failure from an option or question is caught and thrown again
 * with its place put in front, so the final text gives the whole path. One bad entry fails the
 * whole load; no partial list is returned.
 */
#include "models/practice/Question.h"

#include "models/JsonFields.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Randomness.h"

#include <array>

namespace {

const std::array<const char *, 4> kKeys{"A", "B", "C", "D"};

QString requiredText(const boost::json::object &map, const char *key)
{
    if (!map.contains(key))
        throw Failure(QStringLiteral("the question has no \"%1\"").arg(QLatin1String(key)));
    return JsonFields::text(map, key);
}

Option optionAt(const boost::json::object &map, const char *key)
{
    const auto *value = map.if_contains(key);
    if (!value)
        throw Failure(QStringLiteral("the question has no option \"%1\"").arg(QLatin1String(key)));
    const auto *object = value->if_object();
    if (!object)
        throw Failure(QStringLiteral("option \"%1\" is not an object").arg(QLatin1String(key)));
    try {
        return Option::fromMap(*object);
    } catch (const Failure &e) {
        throw Failure(QStringLiteral("option \"%1\": %2").arg(QLatin1String(key), e.text()));
    }
}

} // namespace

Question Question::fromJSON(const boost::json::object &map)
{
    Question question;
    for (const char *key : kKeys)
        question.options.append(optionAt(map, key));
    Randomness::instance().shuffle(question.options);
    // Keys follow the new places: if the shuffle puts the option stored under "C" first, it
    // becomes "A". The index stays within kKeys because exactly one option was appended per key.
    for (qsizetype i = 0; i < question.options.size(); ++i)
        question.options[i] = question.options[i].copyWith(QLatin1String(kKeys[size_t(i)]));
    // Read from the map again because the list is already shuffled. Its key is the one in the
    // bank, which may differ from the shown option's, so matching goes by value.
    question.answer = optionAt(map, "A");
    question.feedbackImage = requiredText(map, "feedbackImage");
    question.feedback = requiredText(map, "correct_feedback");
    question.text = requiredText(map, "q");
    question.image = requiredText(map, "questionImage");
    return question;
}

Question Question::copyWith(const QString &newId) const
{
    Question next = *this;
    next.id = newId;
    return next;
}

QList<LevelQuestions> levelsFromJson(const boost::json::value &levels)
{
    const auto *list = levels.if_array();
    if (!list)
        throw Failure(QStringLiteral("The topic's levels are not a list"));
    QList<LevelQuestions> result;
    for (size_t i = 0; i < list->size(); ++i) {
        // Levels are counted from 1: array index 0 is level 1, also in the failure texts.
        const int number = int(i) + 1;
        const auto *entries = (*list)[i].if_array();
        if (!entries)
            throw Failure(QStringLiteral("Level %1 is not a list of questions").arg(number));
        LevelQuestions level{number, {}};
        for (size_t e = 0; e < entries->size(); ++e) {
            const auto *entry = (*entries)[e].if_object();
            if (!entry || entry->empty())
                throw Failure(QStringLiteral("Level %1, entry %2: not an object holding a question").arg(number).arg(e + 1));
            // begin() may be dereferenced because an empty object was refused above.
            const auto &first = *entry->begin();
            const QString id = QString::fromUtf8(first.key().data(), qsizetype(first.key().size()));
            const auto *body = first.value().if_object();
            if (!body)
                throw Failure(QStringLiteral("Level %1, question \"%2\": not an object").arg(number).arg(id));
            try {
                level.questions.append(Question::fromJSON(*body).copyWith(id));
            } catch (const Failure &e) {
                throw Failure(QStringLiteral("Level %1, question \"%2\": %3").arg(number).arg(id, e.text()));
            }
        }
        Randomness::instance().shuffle(level.questions);
        result.append(std::move(level));
    }
    return result;
}
