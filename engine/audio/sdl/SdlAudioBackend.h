// Plays a mixer through SDL2's audio: one mono float device at the mixer's sample rate (SDL
// converts to whatever the hardware wants), whose callback mixes on SDL's audio thread.
// Implements: Playing. Opening never throws: without a device Open() returns false with the
// reason, and the game runs silent.
#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioBackend.h"

class Mixer;

class SdlAudioBackend : public AudioBackend {
public:
    explicit SdlAudioBackend(Mixer& mixer);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Starts SDL's audio and opens the default device; false with Error() when it cannot.
    bool Open();
    void Close();
    [[nodiscard]] bool Playing() const override { return device != 0; }
    [[nodiscard]] const std::string& Error() const { return error; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    Mixer& mixer;
    uint32_t device = 0;
    bool subsystemStarted = false;
    std::string error;
};
