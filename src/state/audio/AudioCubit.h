#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

struct AudioInitialState {
    static constexpr const char *name = "AudioInitialState";
};

// State holder of the audio player.
class AudioCubit : public CubitOf<AudioInitialState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(AudioCubit)
public:
    explicit AudioCubit(QObject *parent) : CubitOf(AudioInitialState{}, parent) {}
};
