#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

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
    QVariantMap toVariant() const { return {{QStringLiteral("message"), message}}; }
    QString describe() const { return QStringLiteral("IPErrorState(%1)").arg(message); }
};

// State holder of the host-address screen.
class IPCubit : public CubitOf<IPInitialState, IPLoadingState, IPLoadedState, IPErrorState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(IPCubit)
public:
    explicit IPCubit(QObject *parent) : CubitOf(IPInitialState{}, parent) {}

    QCoro::Task<> setIpAddress(QString ip);
    Q_INVOKABLE void submit(const QString &ip) { setIpAddress(ip); }
};
