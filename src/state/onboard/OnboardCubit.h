#pragma once

#include "app/ServiceLocator.h"
#include "state/Cubit.h"

struct OnboardInitialState {
    static constexpr const char *name = "OnboardInitialState";
};

// State holder of the onboarding selections.
class OnboardCubit : public CubitOf<OnboardInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(OnboardCubit)
public:
    explicit OnboardCubit(QObject *parent) : CubitOf(OnboardInitialState{}, parent) {}
};
