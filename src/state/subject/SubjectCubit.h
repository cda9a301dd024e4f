#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

struct SubjectInitialState {
    static constexpr const char *name = "SubjectInitialState";
};

// State holder of the subject page.
class SubjectCubit : public CubitOf<SubjectInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(SubjectCubit)
public:
    explicit SubjectCubit(QObject *parent) : CubitOf(SubjectInitialState{}, parent) {}
};
