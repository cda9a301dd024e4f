#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"
#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/dashboard/LearningShelves.h"
#include "state/dashboard/LearningShelvesModels.h"

#include <QCoro/QCoroTask>

struct LearningShelvesInitialState {
    static constexpr const char *name = "LearningShelvesInitialState";
};
// The shelves of the pupil's current choices, as the store had them when they were read.
struct LearningShelvesLoadedState {
    static constexpr const char *name = "LearningShelvesLoadedState";
    QList<ResumePosition> continueItems;
    QList<LearningShelves::PracticeTile> practiseTopics;
    QString describe() const
    {
        return QStringLiteral("LearningShelvesLoadedState(%1 to continue, %2 to practise)")
            .arg(continueItems.size())
            .arg(practiseTopics.size());
    }
};

// State holder of the dashboard's "Continue learning" and "Practise next" shelves. They are read
// from the pupil's records after the dashboard has drawn its first frame (the screen asks), and
// again whenever the dashboard is shown anew or a usage record is stored while it is shown, so an
// item just left appears at once. A tile opens
// its item where it stopped: a video in the dashboard's video dialog (the player resumes it), a
// book in the reader, an audio book on its screen, a practice topic on the practice screen.
class LearningShelvesCubit
    : public CubitBase,
      public StateStore<LearningShelvesCubit, LearningShelvesInitialState, LearningShelvesLoadedState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(LearningShelvesCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(ContinueListModel *continueItems READ continueItems CONSTANT)
    Q_PROPERTY(PractiseListModel *practiseTopics READ practiseTopics CONSTANT)
public:
    enum Status { Initial, Loaded };
    Q_ENUM(Status)

    explicit LearningShelvesCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    ContinueListModel *continueItems() { return &m_continue; }
    PractiseListModel *practiseTopics() { return &m_practise; }

    // Reads both shelves for the signed-in pupil's current choices. A refresh while one runs
    // wins: the older one's result is dropped.
    Q_INVOKABLE void refresh() { load(); }
    // A dashboard entered anew (start-up, another pupil signed in) shows no shelves until its
    // own read: never those of the pupil before.
    Q_INVOKABLE void clear();
    QCoro::Task<> load();

    Q_INVOKABLE void openContinue(int row);
    Q_INVOKABLE void openPractise(int row);
    // The dashboard's video dialog went: the lesson's place and time are recorded, the shelves
    // read again.
    Q_INVOKABLE void closeVideo();

Q_SIGNALS:
    // A lesson of "Continue learning" plays: the dashboard shows its video dialog with this title.
    void videoRequested(const QString &title);

private:
    QCoro::Task<QList<Content>> practiceTopicsOfClass();
    QCoro::Task<> closeVideoAndReload();

    ContinueListModel m_continue;
    PractiseListModel m_practise;
    quint64 m_generation = 0;
    // What the video dialog plays (recorded under them when it closes).
    Category m_videoCategory;
    Subject m_videoSubject;
};
