#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"
#include "state/onboard/OnboardStates.h"

#include <QCoro/QCoroTask>

// State holder of the onboarding selections: loads the options of a kind, stores a choice in the
// signed-in pupil and checks that the stored choices are still offered. The onboarding screens
// and the dashboard's choice dialogs share the one instance.
class OnboardCubit
    : public CubitOf<OnboardInitialState, OnboardLoadingState, BoardLoadedState, ClassLoadedState, StreamLoadedState,
                     LanguageLoadedState, OnboardSelectState, OnboardUpdatedState, OnboardValidatedState,
                     OnboardValidationError, OnboardErrorState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(OnboardCubit)
public:
    explicit OnboardCubit(QObject *parent) : CubitOf(OnboardInitialState{}, parent) {}

    // kind: "board", "class", "stream" or "language". Loading, then the kind's loaded state;
    // an unknown kind or a failed load gives OnboardErrorState.
    QCoro::Task<> fetch(QString kind, QString classNum = {});
    // Stores one choice in the signed-in pupil (UserMgr::updateUserDetails: memory follows the
    // store), then OnboardUpdatedState; a failure gives OnboardErrorState and changes nothing.
    QCoro::Task<> update(QString id, QString kind, QString classNum = {}, QString streamName = {});
    // Emits the given state; a failure to emit is logged.
    void emitter(State state);
    // Checks the stored language, class and stream against the options offered now.
    QCoro::Task<> validateChange();

    // What QML calls (the tasks run on their own).
    Q_INVOKABLE void load(const QString &kind, const QString &classNum = {}) { fetch(kind, classNum); }
    Q_INVOKABLE void store(const QString &id, const QString &kind, const QString &classNum = {},
                           const QString &streamName = {})
    {
        update(id, kind, classNum, streamName);
    }
    Q_INVOKABLE void check() { validateChange(); }
    // An offline screen moved its highlight.
    Q_INVOKABLE void markSelected() { emitter(OnboardSelectState{}); }

    // The option a screen highlights when its list arrives: board the pupil's, else the
    // installation's; class the pupil's class without its stream; stream the pupil's; language
    // the pupil's, else the installation's.
    Q_INVOKABLE QString preselection(const QString &kind) const;
    // The part of a class id before the first "_" ("11_science" → "11").
    Q_INVOKABLE static QString classPart(const QString &classID);
    // The first run of digits of a text as a number; -1 when there is none.
    Q_INVOKABLE static int classNumber(const QString &text);
    // The pupil's class number as text ("11" for "11_science"), as the online stream tiles
    // store it.
    Q_INVOKABLE static QString pupilClassNumber();

    // The shared labels and colours, for the screens and the dashboard.
    Q_INVOKABLE static QString boardLabel(const QString &name);
    // {"checkColor", "backgroundColor", "borderColor"} as ARGB numbers.
    Q_INVOKABLE static QVariantMap fetchStreamColorFromID(const QString &streamId);
    Q_INVOKABLE static QString getStreamLabelFromID(const QString &streamId);

    static inline const QString kUpdateFailed = QStringLiteral("Error Occured while updating user");

private:
    QCoro::Task<OptionList> loadKind(QString kind, QString classNum);
};
