#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

struct StemInitialState {
    static constexpr const char *name = "StemInitialState";
};

// State holder of the extra-content pages.
class StemCubit : public CubitOf<StemInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(StemCubit)
public:
    explicit StemCubit(QObject *parent) : CubitOf(StemInitialState{}, parent) {}
};
