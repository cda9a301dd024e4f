#pragma once

#include "models/practice/Question.h"
#include "state/ListModelBase.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The levels of the loaded bank as the level pages list them: "levelNumber" (from 1) and
// "questionCount".
class PracticeLevelModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit PracticeLevelModel(QObject *parent = nullptr);
    void setLevels(const QList<LevelQuestions> &levels);
};

// How an option tile looks: neutral, chosen (before the answer is judged), or judged right or
// wrong (only the chosen tile; the others stay neutral, the unchosen right one included).
namespace TileLook {
Q_NAMESPACE
QML_ELEMENT
enum Look { Neutral, Selected, Correct, Wrong };
Q_ENUM_NS(Look)
// The look of a tile whose option has `value`.
Look of(const QString &value, const QString &selectedValue, const QString &answerValue, bool submitted);
} // namespace TileLook

// The four options of one question as its tiles show them: "optionKey" (the key in lower case,
// "a" to "d"), "value", "isImage", "imageSource" (the picture to show, "" for none) and "look"
// (TileLook). Looks change in place, so the tiles (and the keyboard focus on them) stay.
class PracticeOptionModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit PracticeOptionModel(QObject *parent = nullptr);
    void setOptions(const QList<Option> &options, const QString &selectedValue, const QString &answerValue, bool submitted);
};

class PracticeCubit;

// One question page of the practice screen: the question at `level` (from 1) and `index` (from
// 0) of the loaded bank, with the pictures it names resolved (QuestionBank), the feedback as the
// screen shows it, and the option tiles' looks. Only the question on screen shows a choice or a
// judgement; every other page is neutral. QML creates one per page.
class PracticeQuestion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY placeChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY placeChanged)
    Q_PROPERTY(QString questionId READ questionId NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY changed)
    // Whether this page is the question on screen.
    Q_PROPERTY(bool current READ current NOTIFY changed)
    // Whether this page's answer has been judged.
    Q_PROPERTY(bool submitted READ submitted NOTIFY changed)
    // The feedback text; "true" when the question has neither a feedback text nor a picture.
    Q_PROPERTY(QString feedbackText READ feedbackText NOTIFY changed)
    Q_PROPERTY(QString feedbackImageSource READ feedbackImageSource NOTIFY changed)
    // Whether the chosen option was the right answer (after submission).
    Q_PROPERTY(bool answeredRight READ answeredRight NOTIFY changed)
    Q_PROPERTY(PracticeOptionModel *options READ options CONSTANT)
public:
    explicit PracticeQuestion(QObject *parent = nullptr);

    int level() const { return m_level; }
    void setLevel(int level);
    int index() const { return m_index; }
    void setIndex(int index);
    QString questionId() const { return m_question.id; }
    QString text() const { return m_question.text; }
    QString imageSource() const { return m_imageSource; }
    bool current() const { return m_current; }
    bool submitted() const { return m_submitted; }
    QString feedbackText() const;
    QString feedbackImageSource() const { return m_feedbackImageSource; }
    bool answeredRight() const { return m_answeredRight; }
    PracticeOptionModel *options() { return &m_options; }

Q_SIGNALS:
    void placeChanged();
    void changed();

private:
    void refresh();

    int m_level = 1;
    int m_index = 0;
    Question m_question;
    QString m_imageSource;
    QString m_feedbackImageSource;
    bool m_current = false;
    bool m_submitted = false;
    bool m_answeredRight = false;
    PracticeOptionModel m_options;
};
