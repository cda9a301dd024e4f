/*
 * Takes practice topics and their right answers from the demo drive's JSON files and opens the
 * practice screen on them. mathsTopic() gives the topic, answersOf() looks up its questions by the
 * topic's "topic_id", and pushPractice() hands the topic to the program. The answers are read from
 * the files and not from the running program.
 */
#include "support/DemoPractice.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace DemoPractice {

QJsonObject demoFile(const QString &name)
{
    QFile file(QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(QStringLiteral("../demo-plain/.Tarsel_content/offlinetab/") + name));
    // qFatal ends the test program, so callers get an object without checking for a failed open.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("No demo data file %s", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject mathsTopic(int n)
{
    const auto subjects = demoFile(QStringLiteral("Class7english.txt"))[QStringLiteral("cbse")][QStringLiteral("english")][QStringLiteral("7")]
                              [QStringLiteral("subjects")];
    // n counts from 0. Past the end, at() gives an undefined value and inserting an undefined name
    // adds nothing, so the result is an empty object.
    QJsonObject item = subjects[QStringLiteral("maths")][QStringLiteral("practice")].toArray().at(n).toObject();
    item.insert(QStringLiteral("name"), item.value(QStringLiteral("t_name")));
    return item;
}

QJsonObject mathsSubject()
{
    return {{"icon", "maths.png"}, {"name", "Mathematics"}, {"shortName", "Maths"}, {"id", "maths"}, {"color", "#ff3f51b5"}};
}

QHash<QString, QString> answersOf(const QJsonObject &topic)
{
    QHash<QString, QString> answers;
    const auto levels = demoFile(QStringLiteral("Class7questions.txt"))[topic[QStringLiteral("topic_id")].toString()].toArray();
    // The topic's entry is a list of levels, each a list of objects whose values are the
    // questions; their keys are not used. If a question text occurs twice, the later answer
    // replaces the earlier one.
    for (const auto &level : levels)
        for (const auto &entry : level.toArray())
            for (const auto &question : entry.toObject())
                answers.insert(question[QStringLiteral("q")].toString(), question[QStringLiteral("A")][QStringLiteral("value")].toString());
    return answers;
}

bool pushPractice(AppDriver &app, const QJsonObject &topic)
{
    const QJsonObject reply = app.send({{"cmd", "push"},
                                        {"route", "/practice"},
                                        {"arguments", QJsonObject{{"subject", mathsSubject()}, {"content", topic}}}});
    return reply.value(QStringLiteral("ok")).toBool() && app.waitRoute(QStringLiteral("/practice"))
        && app.waitShown(QStringLiteral("option_0"));
}

} // namespace DemoPractice
