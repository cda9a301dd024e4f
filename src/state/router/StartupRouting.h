#pragma once

#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The start-up decision: which screen replaces the splash once its work is done.
class SplashFunctions {
public:
    // Online: sign-in, the dashboard, or the next onboarding step.
    static QCoro::Task<> replaceRoute();
    // Standalone and serverclient: after two more seconds, the drive check, the content-path or
    // host-address set-up, registration, onboarding or the dashboard. splashKey names the splash
    // screen's route entry: nothing is replaced once that screen is no longer shown.
    static QCoro::Task<> replaceOfflineRoute(int splashKey);

    static constexpr int kOfflineWaitMs = 2000;
};

// The next onboarding step for the signed-in pupil.
class OnboardFunctions {
public:
    // Offline order: board, class, stream (classes 11 and up), language; after 400 ms.
    static QCoro::Task<> replaceRoute();
    // Online order: board, language, class, stream, personal details; no wait.
    static QCoro::Task<> replaceRouteOnline();

    static constexpr int kOfflineWaitMs = 400;
};

// What the screens call: the splash screen's decision when AppInitialized arrives.
class StartupRouting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(StartupRouting)
public:
    explicit StartupRouting(QObject *parent) : QObject(parent) {}
    // Runs the decision of the configured mode for the splash screen shown under splashKey.
    Q_INVOKABLE void decide(int splashKey);
    Q_INVOKABLE void nextOnboardingStep();
};
