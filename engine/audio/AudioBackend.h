// What plays the mixer's stream on a device. The SDL backend opens an audio device whose
// callback pulls from the mixer; the null backend (headless runs, tests, no device) plays
// nothing and the game runs silent.
#pragma once

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A device is open and pulling samples.
    [[nodiscard]] virtual bool Playing() const = 0;
};
