/*
 * Connects the mixer to an SDL audio device. Open starts the audio subsystem, opens the device and
 * unpauses it; from then on SDL calls Callback, which has the mixer fill the buffer. Close undoes
 * this in reverse order and may be called repeatedly. The mixer is held by reference and must
 * outlive the open device.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"

SdlAudioBackend::SdlAudioBackend(Mixer& m) : mixer(m) {}

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open() {
    if (device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: SDL audio did not start (") + SDL_GetError() + ")";
        return false;
    }
    subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = mixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no changes to the format, so the callback can count on mono floats.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        // The error text is read before the subsystem is shut down again.
        error = std::string("no sound: no audio device could be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
        return false;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // Mono, so one float is one frame: 4096 bytes make 1024 frames.
    backend->mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
