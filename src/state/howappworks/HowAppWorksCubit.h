/*
 * Provides a QML singleton that starts in HowAppWorksInitial, the single state it is declared
 * with, and adds no operations of its own.
 */
#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

struct HowAppWorksInitial {
    static constexpr const char *name = "HowAppWorksInitial";
};

// State holder of the how-the-app-works pages.
class HowAppWorksCubit : public CubitOf<HowAppWorksInitial> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(HowAppWorksCubit)
public:
    explicit HowAppWorksCubit(QObject *parent) : CubitOf(HowAppWorksInitial{}, parent) {}
};
