/*
 * Runs one practice session at a time: it loads a topic's questions, passes answers and button
 * presses to the PracticeSession rules, and records the time and mastery when the screen goes.
 * Opening a topic first closes the session before it, then starts a load that finishes later. Two
 * counters keep overlapping screens apart: the generation drops results of outdated loads, and the
 * session number lets a screen end only its own session.
 */
#include "state/practice/PracticeCubit.h"

#include "services/manager/UserMgr.h"
#include "state/router/AppRouter.h"
#include "util/ServiceLocator.h"
#include "services/practice/PracticeRecord.h"
#include "services/practice/QuestionBank.h"
#include "state/practice/PracticeArguments.h"
#include "state/resume/ResumeKinds.h"
#include "state/resume/ResumePositions.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/Log.h"

PracticeCubit::PracticeCubit(QObject *parent) : CubitBase(parent), StateStore(PracticeInitialState{}), m_levels(this) {}

QString PracticeCubit::studentName() const { return UserMgr::user().studentName; }

// Unset and failTest share the submit title with submit itself, through the default case.
PracticeCubit::ActionTitle PracticeCubit::actionTitle() const
{
    switch (m_session.action) {
    case PracticeAction::nextQuestion: return NextTitle;
    case PracticeAction::completeTest: return FinishTitle;
    default: return SubmitTitle;
    }
}

Question PracticeCubit::questionAt(int level, int index) const
{
    const auto &questions = m_session.questionsOf(level);
    // An index outside the level's list gives an empty question, so a view may ask before the
    // questions have arrived.
    return index >= 0 && index < questions.size() ? questions[index] : Question{};
}

int PracticeCubit::open(const QVariantMap &subject, const QVariantMap &content)
{
    return open(PracticeArguments::subjectOf(subject), PracticeArguments::contentOf(content));
}

int PracticeCubit::open(const Subject &subject, const Content &content)
{
    // The earlier screen is still sliding away (StackView destroys it after its exit animation):
    // its session ends now, with its own item, subject and time, not the new one's.
    recordLeaving();
    m_subject = subject;
    m_item = content;
    m_session = PracticeScreenState{};
    // The number of levels is not known yet; fetchQuestions works the rules out again once it is.
    m_rules = PracticeRules::of(content, 0);
    // The topic as opened, so the dashboard can offer it again where the catalogue does not list
    // it (online, where no search index is loaded).
    ResumePositions::write(ResumePositions::placeOf(ResumeKinds::practice, content, subject, content.categoryID, 0, 0));
    m_pageLevel = 1;
    m_pageQuestion = 0;
    m_startMs = Clock::instance().nowMs();
    m_open = true;
    // Empties the model so the earlier topic's levels don't show while the new ones load.
    m_levels.setLevels({});
    fetchQuestions(content);
    // The caller hands this number back to leave().
    return ++m_sessionNumber;
}

// Takes the item by value because the coroutine outlives the caller's reference once it waits.
QCoro::Task<> PracticeCubit::fetchQuestions(Content content)
{
    // A later open() makes this load stale: its result is dropped.
    const int generation = ++m_generation;
    emitState(PracticeLoadingState{});
    try {
        auto levels = co_await QuestionBank::fetchLevels(content);
        // If this load holds generation 1 and another topic opens, recordLeaving moves the counter
        // to 2 and the new load to 3, so this result no longer matches.
        if (generation != m_generation)
            co_return;
        m_session = PracticeSession::loaded(levels);
        m_rules = PracticeRules::of(content, int(levels.size()));
        m_levels.setLevels(levels);
        // A topic without a first question still counts as loaded; it is only logged.
        if (!m_session.hasQuestion())
            qCWarning(lcState).noquote() << "Practice topic" << content.topicId << "has no question on its first level";
        emitState(PracticeLoadedQuestionState{levels});
        refreshPictures(generation, std::move(levels)); // runs on its own
    } catch (const std::exception &e) {
        // A late failure must not put an error over the topic opened since.
        if (generation != m_generation)
            co_return;
        qCWarning(lcState).noquote() << "Practice topic" << content.topicId << "not loaded -" << failureText(e);
        emitState(PracticeFailedState{failureText(e)});
    }
}

QCoro::Task<> PracticeCubit::refreshPictures(int generation, QList<LevelQuestions> levels)
{
    const bool asked = co_await QuestionBank::bringPicturesUpToDate(std::move(levels));
    // The views are told only if pictures were asked for and the same load is still current.
    if (asked && generation == m_generation)
        Q_EMIT picturesChanged();
}

void PracticeCubit::update(const PracticeStateUpdate &change)
{
    // The session changes before the state is emitted, so listeners that read back from the cubit
    // see the new values.
    m_session = PracticeSession::apply(m_session, change);
    emitState(change);
}

void PracticeCubit::choose(int index)
{
    const auto &options = m_session.currentQuestion.options;
    if (index < 0 || index >= options.size())
        return;
    // The session rules may refuse the choice, and then nothing is emitted.
    if (const auto change = PracticeSession::choose(m_session, options[index]))
        update(*change);
}

bool PracticeCubit::chooseByKey(const QString &key)
{
    static const QString keys = QStringLiteral("1234");
    static const QString letters = QStringLiteral("ABCD");
    // An empty text would be found at index 0 and "12" would match as a run, so only single
    // characters pass.
    if (key.size() != 1)
        return false;
    int index = int(keys.indexOf(key));
    if (index < 0)
        index = int(letters.indexOf(key.toUpper()));
    if (index < 0)
        return false;
    choose(index);
    // The key counts as handled even when the question has fewer options; "4" or "d" gives index
    // 3, which choose() ignores if there are three.
    return true;
}

void PracticeCubit::pressAction()
{
    switch (m_session.action) {
    case PracticeAction::unset:
        return;
    case PracticeAction::submit:
        update(PracticeSession::judge(m_session, m_rules));
        return;
    case PracticeAction::failTest:
        // Both modal cases only send a signal and leave the session as it is.
        Q_EMIT failModalRequested();
        return;
    case PracticeAction::completeTest:
        Q_EMIT wellDoneModalRequested();
        return;
    default:
        break;
    }
    const auto step = PracticeSession::advance(m_session);
    if (!step)
        return;
    switch (step->move) {
    case PageMove::nextQuestion: ++m_pageQuestion; break;
    case PageMove::firstQuestion: m_pageQuestion = 0; break;
    case PageMove::nextLevel:
    case PageMove::previousLevel:
        m_pageLevel = m_session.level;
        m_pageQuestion = 0;
        break;
    case PageMove::none: break;
    }
    if (!m_session.questionsOf(m_session.level).size())
        qCWarning(lcState).noquote() << "Practice level" << m_session.level << "has no questions";
    update(step->update);
}

void PracticeCubit::returnToSubject()
{
    auto &router = sl().get<AppRouter>();
    // Stops at the subject page, or when the router has nothing left to pop.
    while (router.current() != Route::Subject && router.pop()) {
    }
}

void PracticeCubit::leave(int session)
{
    // A screen that is destroyed after its successor opened brings an old number, and the new
    // session goes on.
    if (session == m_sessionNumber)
        recordLeaving();
}

QCoro::Task<> PracticeCubit::recordLeaving()
{
    if (!m_open)
        co_return;
    // Cleared before the save is awaited, so a second call during the wait records nothing.
    m_open = false;
    ++m_generation; // a load still running belongs to the screen that went
    // Copies, because open() overwrites the members while the save may still be running.
    const Content item = m_item;
    const Subject subject = m_subject;
    const double mastery = m_session.mastery;
    // The time counts from open(), loading included: opened at 1000 and left at 61000 gives 60000
    // ms.
    const qint64 spent = Clock::instance().nowMs() - m_startMs;
    co_await PracticeRecord::save(item, subject, spent, mastery);
}

#include "moc_PracticeCubit.cpp"
