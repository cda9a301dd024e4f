#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/onboard/OnboardStates.h"
#include "state/onboard/OptionKind.h"
#include "state/onboard/OptionListModel.h"

#include <QCoro/QCoroTask>

// State holder of the onboarding selections: loads the options of a kind, stores a choice in the
// signed-in pupil and checks that the stored choices are still offered. The onboarding screens
// and the dashboard's choice dialogs share the one instance (each of them keeps its own copy of
// the options it asked for: OnboardChoice, ChoiceDialog). Kinds are named by their words
// ("board", "class", "stream", "language") inside, and by Onboarding::Kind towards the screens.
class OnboardCubit
    : public CubitBase,
      public StateStore<OnboardCubit, OnboardInitialState, OnboardLoadingState, BoardLoadedState, ClassLoadedState,
                        StreamLoadedState, LanguageLoadedState, OnboardSelectState, OnboardUpdatedState,
                        OnboardValidatedState, OnboardValidationError, OnboardErrorState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(OnboardCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    // The options of the last loaded state, and whether they are the online kind (picture tiles).
    Q_PROPERTY(OptionListModel *options READ options CONSTANT)
    // The flags of the last OnboardValidationError.
    Q_PROPERTY(bool classInvalid READ classInvalid NOTIFY stateChanged)
    Q_PROPERTY(bool languageInvalid READ languageInvalid NOTIFY stateChanged)
    // The text of the last OnboardErrorState.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
public:
    // One per state, in the order of the states above.
    enum Status {
        Initial,
        Loading,
        BoardLoaded,
        ClassLoaded,
        StreamLoaded,
        LanguageLoaded,
        Selected,
        Updated,
        Validated,
        ValidationFailed,
        Error,
    };
    Q_ENUM(Status)

    explicit OnboardCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    OptionListModel *options() { return &m_options; }
    bool classInvalid() const { return is<OnboardValidationError>() && as<OnboardValidationError>()->classInvalid; }
    bool languageInvalid() const { return is<OnboardValidationError>() && as<OnboardValidationError>()->languageInvalid; }
    QString message() const { return is<OnboardErrorState>() ? as<OnboardErrorState>()->message : QString(); }
    // The options a loaded state carries (nullptr for the other states).
    const OptionList *loadedOptions() const;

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

    // The option a screen highlights when its list arrives: board the pupil's, else the
    // installation's; class the pupil's class without its stream; stream the pupil's; language
    // the pupil's, else the installation's.
    static QString preselection(Onboarding::Kind kind);
    // The part of a class id before the first "_" ("11_science" → "11").
    static QString classPart(const QString &classID);
    // The pupil's class number as text ("11" for "11_science"), as the online stream tiles
    // store it.
    static QString pupilClassNumber();
    static QString getStreamLabelFromID(const QString &streamId);

    static inline const QString kUpdateFailed = QStringLiteral("Error Occured while updating user");

private:
    QCoro::Task<OptionList> loadKind(QString kind, QString classNum);

    OptionListModel m_options;
};
