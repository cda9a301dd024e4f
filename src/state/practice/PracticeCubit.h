#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

struct PracticeInitialState {
    static constexpr const char *name = "PracticeInitialState";
};

// State holder of practice.
class PracticeCubit : public CubitOf<PracticeInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(PracticeCubit)
public:
    explicit PracticeCubit(QObject *parent) : CubitOf(PracticeInitialState{}, parent) {}
};
