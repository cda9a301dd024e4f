#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

struct ReportsInitialState {
    static constexpr const char *name = "ReportsInitialState";
};

// State holder of the report screens.
class ReportsCubit : public CubitOf<ReportsInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(ReportsCubit)
public:
    explicit ReportsCubit(QObject *parent) : CubitOf(ReportsInitialState{}, parent) {}
};
