#pragma once

#include "app/ServiceLocator.h"
#include "state/Cubit.h"

struct PathInitialState {
    static constexpr const char *name = "PathInitialState";
};

// State holder of the content-path screen.
class PathCubit : public CubitOf<PathInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(PathCubit)
public:
    explicit PathCubit(QObject *parent) : CubitOf(PathInitialState{}, parent) {}
};
