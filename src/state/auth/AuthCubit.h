#pragma once

#include "app/ServiceLocator.h"
#include "state/Cubit.h"

struct AuthInitialState {
    static constexpr const char *name = "AuthInitialState";
};

// State holder of registration and sign-in.
class AuthCubit : public CubitOf<AuthInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(AuthCubit)
public:
    explicit AuthCubit(QObject *parent) : CubitOf(AuthInitialState{}, parent) {}
};
