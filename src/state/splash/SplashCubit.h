#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

#include <QCoro/QCoroTask>

struct SplashInitial {
    static constexpr const char *name = "SplashInitial";
};
// The splash work is done; the splash screen takes its start-up decision.
struct AppInitialized {
    static constexpr const char *name = "AppInitialized";
};

// State holder of the splash screen.
class SplashCubit : public CubitOf<SplashInitial, AppInitialized> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(SplashCubit)
public:
    explicit SplashCubit(QObject *parent) : CubitOf(SplashInitial{}, parent) {}

    // Loads the content catalogue (every mode but online), then emits AppInitialized.
    QCoro::Task<> initialize();
    // The splash screen was shown: two seconds later the splash work starts.
    Q_INVOKABLE void screenShown();
    static constexpr int kFirstWaitMs = 2000;
};
