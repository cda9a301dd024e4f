#pragma once

#include "support/AppDriver.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QTest>

// Practice topics of the demo drive and a pupil answering them through the automation channel:
// the walks that practise share them.
namespace DemoPractice {

// A data file of the plain demo drive's class content, as JSON.
QJsonObject demoFile(const QString &name);
// The demo drive's n-th maths practice topic of class 7 (English), as the subject page passes
// it: the item with its title as its name.
QJsonObject mathsTopic(int n = 0);
QJsonObject mathsSubject();
// question text → the right answer's value (the option the bank stores under "A").
QHash<QString, QString> answersOf(const QJsonObject &topic);
// Opens the practice screen on the topic and waits for its first question.
bool pushPractice(AppDriver &app, const QJsonObject &topic);

// The pupil on the practice screen of one topic.
class Practice {
public:
    Practice(AppDriver &app, const QJsonObject &topic) : m_app(app), m_answers(answersOf(topic)) {}

    QString text(const QString &objectName) { return m_app.property(objectName, QStringLiteral("text")).toString(); }

    // The index of the tile on screen that is (or is not) the right answer; -1 when unknown.
    int option(bool right)
    {
        const QString answer = m_answers.value(text(QStringLiteral("questionText")));
        for (int i = 0; i < 4; ++i) {
            const QString value = m_app.property(QStringLiteral("option_%1").arg(i), QStringLiteral("value")).toString();
            if ((value == answer) == right)
                return i;
        }
        return -1;
    }
    bool choose(bool right) { return m_app.click(QStringLiteral("option_%1").arg(option(right))); }
    bool press() { return m_app.click(QStringLiteral("practiceAction")); }
    QString mastery() { return text(QStringLiteral("masteryText")); }
    // Answers and judges; waits for the verdict label to slide in.
    bool answer(bool right)
    {
        if (!choose(right) || !press())
            return false;
        QTest::qWait(900);
        return true;
    }
    // Moves on and waits for the pages to settle.
    bool next()
    {
        const bool pressed = press();
        QTest::qWait(450);
        return pressed;
    }

private:
    AppDriver &m_app;
    QHash<QString, QString> m_answers;
};

} // namespace DemoPractice
