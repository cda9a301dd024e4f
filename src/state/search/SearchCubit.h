#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

struct SearchInitialState {
    static constexpr const char *name = "SearchInitialState";
};

// State holder of search.
class SearchCubit : public CubitOf<SearchInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(SearchCubit)
public:
    explicit SearchCubit(QObject *parent) : CubitOf(SearchInitialState{}, parent) {}
};
