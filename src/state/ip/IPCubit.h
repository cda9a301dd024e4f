#pragma once

#include "app/ServiceLocator.h"
#include "state/Cubit.h"

struct IPInitialState {
    static constexpr const char *name = "IPInitialState";
};

// State holder of the host-address screen.
class IPCubit : public CubitOf<IPInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(IPCubit)
public:
    explicit IPCubit(QObject *parent = nullptr) : CubitOf(IPInitialState{}, parent) {}
};
