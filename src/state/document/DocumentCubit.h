#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

struct DocumentInitialState {
    static constexpr const char *name = "DocumentInitialState";
};

// State holder of the document reader.
class DocumentCubit : public CubitOf<DocumentInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(DocumentCubit)
public:
    explicit DocumentCubit(QObject *parent) : CubitOf(DocumentInitialState{}, parent) {}
};
