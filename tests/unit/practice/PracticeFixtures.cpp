/*
 * Builds the questions and items that the practice tests run on, as model objects and as the JSON
 * text they are read from. questionJson writes one question; bank parses that text into Question
 * objects, while levelsJson leaves it as text for a bank file. Both number levels and questions
 * from 1.
 */
#include "PracticeFixtures.h"

#include "util/Json.h"

namespace PracticeFixtures {

QByteArray questionJson(const QString &text, const QString &right, const QString &wrong1, const QString &wrong2,
                        const QString &wrong3)
{
    // Values go into the JSON unescaped, so a quote or backslash in a caller's text would break
    // the document.
    const auto option = [](const char *key, const QString &value) {
        return QStringLiteral("{\"key\": \"%1\", \"type\": \"text\", \"value\": \"%2\"}").arg(QLatin1String(key), value);
    };
    // The five values are filled in by one arg call, so a percent sign followed by a digit inside
    // an option is not taken for a placeholder.
    return QStringLiteral("{\"q\": \"%1\", \"questionImage\": \"\", \"A\": %2, \"B\": %3, \"C\": %4, \"D\": %5, "
                          "\"correct_feedback\": \"Because.\", \"feedbackImage\": \"\"}")
        .arg(text, option("A", right), option("B", wrong1), option("C", wrong2), option("D", wrong3))
        .toUtf8();
}

QList<LevelQuestions> bank(int levels, int perLevel)
{
    QList<LevelQuestions> result;
    for (int l = 1; l <= levels; ++l) {
        LevelQuestions level{l, {}};
        for (int n = 1; n <= perLevel; ++n) {
            const QString id = QStringLiteral("l%1q%2").arg(l).arg(n);
            // The question's JSON carries no id, so copyWith adds it; the second question of level
            // 1 becomes l1q2.
            level.questions.append(
                Question::fromJSON(Json::parseObject(questionJson(id, QStringLiteral("right ") + id))).copyWith(id));
        }
        result.append(level);
    }
    return result;
}

Content practiceItem(int streakCount, const QString &incorrectStreak, const QString &subjectId)
{
    Content item;
    item.id = QStringLiteral("p1");
    item.name = QStringLiteral("Adding fractions");
    item.topicName = QStringLiteral("Fractions");
    item.topicId = QStringLiteral("t1");
    item.subjectID = subjectId;
    item.streakCount = streakCount;
    item.incorrectStreak = incorrectStreak;
    item.categoryID = QStringLiteral("practice");
    item.mime = CategoryMimeTypes::assessment;
    return item;
}

QByteArray levelsJson(int levels, int perLevel, const QString &prefix)
{
    QByteArrayList levelTexts;
    for (int l = 1; l <= levels; ++l) {
        QByteArrayList entries;
        for (int n = 1; n <= perLevel; ++n) {
            const QString id = QStringLiteral("%1_l%2_%3").arg(prefix).arg(l).arg(n);
            entries << "{\"" + id.toUtf8() + "\": " + questionJson(id, QStringLiteral("right ") + id) + "}";
        }
        levelTexts << "[" + entries.join(", ") + "]";
    }
    return "[" + levelTexts.join(", ") + "]";
}

} // namespace PracticeFixtures
