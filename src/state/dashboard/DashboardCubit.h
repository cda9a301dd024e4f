#pragma once

#include "app/ServiceLocator.h"
#include "state/Cubit.h"

struct DashboardInitialState {
    static constexpr const char *name = "DashboardInitialState";
};

// State holder of the dashboard.
class DashboardCubit : public CubitOf<DashboardInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(DashboardCubit)
public:
    explicit DashboardCubit(QObject *parent) : CubitOf(DashboardInitialState{}, parent) {}
};
