#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"

struct LogoutInitialState {
    static constexpr const char *name = "LogoutInitialState";
};
// The pupil is signed out; the route stack starts over at the splash screen.
struct LoggedOutState {
    static constexpr const char *name = "LoggedOutState";
};
// A step of the sign-out failed; `message` is the failure's text.
struct LogoutFailedState {
    static constexpr const char *name = "LogoutFailedState";
    QString message;
    QString describe() const { return QStringLiteral("LogoutFailedState(%1)").arg(message); }
};

// The sign-out of the dashboard's logout dialog: UserMgr::logout, then the stored pupils are
// cleared whatever it answered; when it signed the pupil out, the route stack is replaced by the
// splash screen.
class LogoutCubit : public CubitBase, public StateStore<LogoutCubit, LogoutInitialState, LoggedOutState, LogoutFailedState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(LogoutCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
public:
    // One per state, in the order of the states above.
    enum Status { Initial, LoggedOut, Failed };
    Q_ENUM(Status)

    explicit LogoutCubit(QObject *parent) : CubitBase(parent), StateStore(LogoutInitialState{}) {}
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    QString message() const { return is<LogoutFailedState>() ? as<LogoutFailedState>()->message : QString(); }

    Q_INVOKABLE void logout();
};
