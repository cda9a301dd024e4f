#pragma once

#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The dashboard refresh: the dashboard screen, its choice dialogs and the profile's board chip
// reload the shelves through it. After each fetch it schedules the check that the pupil's stored
// choices are still offered (OnboardCubit::validateChange), 3 seconds later, so a class or
// language withdrawn from the drive or the service makes the dashboard ask for a new choice.
class DashboardRefresh : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(DashboardRefresh)
public:
    explicit DashboardRefresh(QObject *parent) : QObject(parent) {}

    // Runs DashboardCubit::fetchData and waits for it, then schedules the choice check and
    // returns without waiting for the check.
    static QCoro::Task<> fetchData();

    // What the dashboard screen calls when it opens: runs the refresh on its own.
    Q_INVOKABLE void refresh() { fetchData(); }

    static constexpr int kChoiceCheckDelayMs = 3000;
};
