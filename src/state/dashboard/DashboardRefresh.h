#pragma once

#include <QCoro/QCoroTask>
#include <QJSValue>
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
public:
    using QObject::QObject;

    // Runs DashboardCubit::fetchData and waits for it, then schedules the choice check and
    // returns without waiting for the check.
    static QCoro::Task<> fetchData();

    // What QML calls: runs the refresh and then calls `onDone` (when it is a function).
    Q_INVOKABLE void refresh(const QJSValue &onDone = QJSValue());

    static constexpr int kChoiceCheckDelayMs = 3000;
};
