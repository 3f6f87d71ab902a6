// The silent backend: no device is opened and the mixer is never pulled.
#pragma once
#include "engine/audio/AudioBackend.h"

class NullAudioBackend : public AudioBackend {
public:
    [[nodiscard]] bool Playing() const override { return false; }
};
