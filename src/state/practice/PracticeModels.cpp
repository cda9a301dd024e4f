/*
 * Feeds the practice pages by turning the loaded bank and the open session into list rows and
 * values QML can bind to. Each PracticeQuestion listens to PracticeCubit and rebuilds itself in
 * refresh(), which reads the question at its place, decides whether that is the page on screen and
 * passes the options to PracticeOptionModel, where TileLook::of picks each tile's look. Data flows
 * one way: nothing here changes the session.
 */
#include "state/practice/PracticeModels.h"

#include "services/practice/QuestionBank.h"
#include "state/practice/PracticeCubit.h"
#include "util/ServiceLocator.h"

PracticeLevelModel::PracticeLevelModel(QObject *parent) : ListModelBase({"levelNumber", "questionCount"}, parent) {}

void PracticeLevelModel::setLevels(const QList<LevelQuestions> &levels)
{
    QList<QVariantList> rows;
    for (const auto &level : levels)
        rows.append({level.level, int(level.questions.size())});
    replaceRows(std::move(rows));
}

TileLook::Look TileLook::of(const QString &value, const QString &selectedValue, const QString &answerValue, bool submitted)
{
    // A null selection means nothing is chosen. The test is needed because Qt compares a null
    // string equal to an empty one, so an option with an empty value would otherwise look chosen.
    if (selectedValue.isNull() || value != selectedValue)
        return Neutral;
    if (!submitted)
        return Selected;
    return value == answerValue ? Correct : Wrong;
}

PracticeOptionModel::PracticeOptionModel(QObject *parent)
    : ListModelBase({"optionKey", "value", "isImage", "imageSource", "look"}, parent)
{
}

void PracticeOptionModel::setOptions(const QList<Option> &options, const QString &selectedValue, const QString &answerValue,
                                     bool submitted)
{
    QList<QVariantList> rows;
    for (const auto &option : options) {
        const bool image = option.type == OptionType::image;
        // The values follow the order of the role names in the constructor.
        rows.append({option.key.toLower(), option.value, image,
                     image ? QuestionBank::questionImageSource(option.value) : QString(),
                     int(TileLook::of(option.value, selectedValue, answerValue, submitted))});
    }
    updateRows(std::move(rows));
}

PracticeQuestion::PracticeQuestion(QObject *parent) : QObject(parent), m_options(this)
{
    auto &cubit = sl().get<PracticeCubit>();
    connect(&cubit, &CubitBase::stateChanged, this, &PracticeQuestion::refresh);
    connect(&cubit, &PracticeCubit::picturesChanged, this, [this] {
        // refresh() resolves pictures only when the question differs from the kept one, and here
        // the question itself has not changed.
        m_question = Question{}; // looked up again
        refresh();
    });
    // A page created after the bank has loaded gets no signal for that load, so it fills itself
    // once here.
    refresh();
}

void PracticeQuestion::setLevel(int level)
{
    if (level == m_level)
        return;
    m_level = level;
    Q_EMIT placeChanged();
    refresh();
}

void PracticeQuestion::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    Q_EMIT placeChanged();
    refresh();
}

QString PracticeQuestion::feedbackText() const
{
    // A feedback picture without a text gives an empty string, not "true".
    if (m_question.feedback.isEmpty() && m_question.feedbackImage.isEmpty())
        return QStringLiteral("true");
    return m_question.feedback;
}

void PracticeQuestion::refresh()
{
    const auto &cubit = sl().get<PracticeCubit>();
    const auto &session = cubit.session();
    Question question = cubit.questionAt(m_level, m_index);
    // The question on screen is the page the session shows, and only while the bank it came
    // from is the one loaded.
    const bool current = !question.isEmpty() && m_level == cubit.pageLevel() && m_index == cubit.pageQuestion()
                         && question.id == session.currentQuestion.id;
    const bool submitted = current && session.submitted;
    // Stays null when nothing is chosen, as TileLook::of expects.
    const QString selected = current && !session.selectedOption.isEmpty() ? session.selectedOption.value : QString();
    if (!(question == m_question)) {
        m_question = question;
        m_imageSource = QuestionBank::questionImageSource(question.image);
        m_feedbackImageSource = QuestionBank::feedbackImageSource(question.feedbackImage);
    }
    m_current = current;
    m_submitted = submitted;
    m_answeredRight = submitted && question.isAnsweredBy(session.selectedOption);
    m_options.setOptions(question.options, selected, question.answer.value, submitted);
    Q_EMIT changed();
}

#include "moc_PracticeModels.cpp"
