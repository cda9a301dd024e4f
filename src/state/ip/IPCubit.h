#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>

struct IPInitialState {
    static constexpr const char *name = "IPInitialState";
};
struct IPLoadingState {
    static constexpr const char *name = "IPLoadingState";
};
// The address answered and is saved.
struct IPLoadedState {
    static constexpr const char *name = "IPLoadedState";
};
struct IPErrorState {
    static constexpr const char *name = "IPErrorState";
    QString message;
    QString describe() const { return QStringLiteral("IPErrorState(%1)").arg(message); }
};

// State holder of the host-address screen.
class IPCubit : public CubitBase, public StateStore<IPCubit, IPInitialState, IPLoadingState, IPLoadedState, IPErrorState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(IPCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    // The text of the last IPErrorState.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
public:
    // One per state, in the order of the states above.
    enum Status { Initial, Loading, Loaded, Error };
    Q_ENUM(Status)

    explicit IPCubit(QObject *parent) : CubitBase(parent), StateStore(IPInitialState{}) {}
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    QString message() const { return is<IPErrorState>() ? as<IPErrorState>()->message : QString(); }

    // Probes the host and saves its address. A submit while a probe runs is ignored: one probe
    // at a time, whatever the screen sends.
    QCoro::Task<> setIpAddress(QString ip);
    Q_INVOKABLE void submit(const QString &ip) { setIpAddress(ip); }
};
