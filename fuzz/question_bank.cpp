// The question bank of a class: a JSON object of topics, each the topic's levels. Every topic is
// read as the practice screen reads it; a bank of an unexpected shape is refused with a text.
// What is read keeps the bank's promises: levels numbered from 1 in order, each question's answer
// among its four options. Each picture a question names is a file name joined to a picture
// folder of the drive: when the name passes as staying inside, joined it must stay inside.

#include "FuzzSupport.h"

#include "models/practice/Question.h"
#include "util/ContentLink.h"

#include <QDir>

#include <algorithm>

using FuzzSupport::require;

namespace {

void checkPicture(const QString &name)
{
    if (!ContentLink::staysInside(name))
        return;
    static const QString kFolder = QStringLiteral("/drive/AssessmentImages_extra");
    QString slashed = name;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString joined = QDir::cleanPath(kFolder + QLatin1Char('/') + slashed);
    // "." names the folder itself: not outside (and no picture file either).
    require(joined == kFolder || joined.startsWith(kFolder + QLatin1Char('/')),
            "a picture name that passes stays inside its folder");
}

void readTopic(const boost::json::value &levels)
{
    QList<LevelQuestions> read;
    try {
        read = levelsFromJson(levels);
    } catch (const std::exception &) {
        return;
    }
    for (qsizetype i = 0; i < read.size(); ++i) {
        require(read[i].level == i + 1, "levels are numbered from 1 in order");
        for (const Question &question : read[i].questions) {
            const bool answerShown = std::any_of(question.options.begin(), question.options.end(),
                                                 [&](const Option &option) { return question.isAnsweredBy(option); });
            require(answerShown, "a question's answer is among its options");
            checkPicture(question.image.trimmed());
            checkPicture(question.feedbackImage.trimmed());
            for (const Option &option : question.options)
                checkPicture(option.value.trimmed());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto input = FuzzSupport::json(FuzzSupport::bytes(data, size));
    if (!input)
        return 0;
    if (input->is_object()) {
        for (const auto &topic : input->get_object())
            readTopic(topic.value());
    } else {
        readTopic(*input);
    }
    return 0;
}
