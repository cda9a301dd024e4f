#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/practice/PracticeModels.h"
#include "state/practice/PracticeSession.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

struct PracticeInitialState {
    static constexpr const char *name = "PracticeInitialState";
};
struct PracticeLoadingState {
    static constexpr const char *name = "PracticeLoadingState";
};
struct PracticeLoadedQuestionState {
    static constexpr const char *name = "PracticeLoadedQuestionState";
    QList<LevelQuestions> levels;
    QString describe() const { return QStringLiteral("PracticeLoadedQuestionState(%1 levels)").arg(levels.size()); }
};
// The bank could not be loaded; the reason is for the developer log only (the screen shows an
// empty session).
struct PracticeFailedState {
    static constexpr const char *name = "PracticeFailedState";
    QString reason;
    QString describe() const { return QStringLiteral("PracticeFailedState(%1)").arg(reason); }
};

// State holder of the practice screen: loads the topic's question bank, keeps the session
// (PracticeScreenState) and changes it only by the rules of PracticeSession, and records the
// practice when the screen is left. One instance serves the one practice screen there can be.
//
// The screen calls open() when it is created and leave() with the session open() gave it when it
// goes; in between, choose() or chooseByKey() for an option and pressAction() for the action
// button. The pages it shows are
// pageLevel/pageQuestion, which move only when the action button moves on (the level is raised
// or lowered when the answer is judged, the page follows when the pupil goes on).
class PracticeCubit : public CubitBase,
                      public StateStore<PracticeCubit, PracticeInitialState, PracticeLoadingState, PracticeLoadedQuestionState,
                                        PracticeFailedState, PracticeStateUpdate> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(PracticeCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString itemName READ itemName NOTIFY stateChanged)
    Q_PROPERTY(QString topicName READ topicName NOTIFY stateChanged)
    Q_PROPERTY(QString studentName READ studentName NOTIFY stateChanged)
    // Whether a question is on screen: false while loading, after a failed load, for a bank
    // without levels and on a level without questions (the body is empty then).
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY stateChanged)
    Q_PROPERTY(int level READ level NOTIFY stateChanged)
    Q_PROPERTY(int levelCount READ levelCount NOTIFY stateChanged)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY stateChanged)
    Q_PROPERTY(int pageLevel READ pageLevel NOTIFY stateChanged)
    Q_PROPERTY(int pageQuestion READ pageQuestion NOTIFY stateChanged)
    Q_PROPERTY(double mastery READ mastery NOTIFY stateChanged)
    // 100 × mastery rounded, at least two digits ("05").
    Q_PROPERTY(QString masteryPercent READ masteryPercent NOTIFY stateChanged)
    Q_PROPERTY(int streak READ streak NOTIFY stateChanged)
    Q_PROPERTY(int incorrectStreak READ incorrectStreak NOTIFY stateChanged)
    Q_PROPERTY(Action action READ action NOTIFY stateChanged)
    Q_PROPERTY(bool submitted READ submitted NOTIFY stateChanged)
    // The action button's title: Next, Finish or Submit.
    Q_PROPERTY(ActionTitle actionTitle READ actionTitle NOTIFY stateChanged)
    Q_PROPERTY(PracticeLevelModel *levels READ levels CONSTANT)
public:
    // One per state, in the order of the states above.
    enum Status { Initial, Loading, LoadedQuestion, Failed, Update };
    Q_ENUM(Status)
    // PracticeAction, in its order.
    enum Action { Submit, NextQuestion, Restart, SuccedLvl, FailLvl, FailTest, CompleteTest, Unset };
    Q_ENUM(Action)
    enum ActionTitle { SubmitTitle, NextTitle, FinishTitle };
    Q_ENUM(ActionTitle)

    explicit PracticeCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }

    QString itemName() const { return m_item.name; }
    QString topicName() const { return m_item.topicName; }
    QString studentName() const;
    bool hasQuestion() const { return m_session.hasQuestion(); }
    int level() const { return m_session.level; }
    int levelCount() const { return int(m_session.levels.size()); }
    int questionIndex() const { return m_session.questionIndex; }
    int pageLevel() const { return m_pageLevel; }
    int pageQuestion() const { return m_pageQuestion; }
    double mastery() const { return m_session.mastery; }
    QString masteryPercent() const { return PracticeSession::masteryPercent(m_session.mastery); }
    int streak() const { return m_session.streak; }
    int incorrectStreak() const { return m_session.incorrectStreak; }
    Action action() const { return Action(m_session.action); }
    bool submitted() const { return m_session.submitted; }
    ActionTitle actionTitle() const;
    PracticeLevelModel *levels() { return &m_levels; }

    const PracticeScreenState &session() const { return m_session; }
    const PracticeRules &rules() const { return m_rules; }
    const Content &item() const { return m_item; }
    // A question of the bank by level number and place; the empty question outside it.
    Question questionAt(int level, int index) const;

    // A new screen for the item: a fresh session, the start mark, and the bank's loading; returns
    // the session's number, which the screen hands back to leave(). A screen goes only after its
    // exit animation, so the next practice screen may open first: the earlier session is recorded
    // then (its screen is on its way out), and its load, if still running, is dropped.
    Q_INVOKABLE int open(const QVariantMap &subject, const QVariantMap &content);
    int open(const Subject &subject, const Content &content);
    // Selects option `index` (0–3) of the question on screen, until the answer is judged.
    Q_INVOKABLE void choose(int index);
    // The keyboard's choice: "1"–"4" or "A"–"D" (either case); false for any other text.
    Q_INVOKABLE bool chooseByKey(const QString &key);
    // The action button (see PracticeSession); opens a modal for failTest and completeTest.
    Q_INVOKABLE void pressAction();
    // Back to the subject page: screens are popped until the subject page is on top (or only one
    // screen is left).
    Q_INVOKABLE void returnToSubject();
    // The screen of session `session` goes: records that session once (see recordLeaving). A
    // session that is no longer the open one was recorded when the next one opened: nothing then.
    Q_INVOKABLE void leave(int session);

    // Emits loading, then the loaded levels or the failure; the session takes the levels. The
    // questions show at once; a classroom PC then brings their pictures up to date from the host
    // and says so (picturesChanged) while the load is still the current one.
    QCoro::Task<> fetchQuestions(Content content);
    // The record of the open session: the time since its start mark and its mastery are saved
    // (PracticeRecord::save), once per open(), and its load still running is dropped. Nothing when
    // no session is open.
    QCoro::Task<> recordLeaving();

Q_SIGNALS:
    void failModalRequested();
    void wellDoneModalRequested();
    // The copies of the loaded topic's pictures may have changed: the pages look them up again.
    void picturesChanged();

private:
    void update(const PracticeStateUpdate &update);
    QCoro::Task<> refreshPictures(int generation, QList<LevelQuestions> levels);

    PracticeScreenState m_session;
    PracticeRules m_rules;
    Subject m_subject;
    Content m_item;
    qint64 m_startMs = 0;
    bool m_open = false;
    int m_sessionNumber = 0; // of the latest open()
    int m_generation = 0;    // of the latest load
    int m_pageLevel = 1;
    int m_pageQuestion = 0;
    PracticeLevelModel m_levels;
};
