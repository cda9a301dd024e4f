#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>

struct SplashInitial {
    static constexpr const char *name = "SplashInitial";
};
// The splash work is done; the splash screen takes its start-up decision.
struct AppInitialized {
    static constexpr const char *name = "AppInitialized";
};

// State holder of the splash screen.
class SplashCubit : public CubitBase, public StateStore<SplashCubit, SplashInitial, AppInitialized> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(SplashCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
public:
    // One per state, in the order of the states above.
    enum Status { Initial, Initialized };
    Q_ENUM(Status)

    explicit SplashCubit(QObject *parent) : CubitBase(parent), StateStore(SplashInitial{}) {}
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }

    // Loads the content catalogue (every mode but online), then emits AppInitialized.
    QCoro::Task<> initialize();
    // The splash screen was shown: two seconds later the splash work starts.
    Q_INVOKABLE void screenShown();
    static constexpr int kFirstWaitMs = 2000;
};
