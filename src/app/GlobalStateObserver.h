#pragma once

#include "state/Cubit.h"

// Writes every state change and every error of every state holder to the developer log. It
// changes nothing.
class GlobalStateObserver final : public StateObserver {
public:
    void onChange(const CubitBase &cubit, const QString &current, const QString &next) override;
    void onError(const CubitBase &cubit, const QString &error, const QString &stackTrace) override;

    // "Change { currentState: <current>, nextState: <next> }"
    static QString describeChange(const QString &current, const QString &next);
};
