/*
 * Plays the mixer through the browser's Web Audio by way of the dd_audio functions. Open hands
 * over this object and the address of its block; each dd_audio_fill call then mixes the next
 * samples into that block. The block must therefore keep its size and place while audio is open.
 */
#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/audio/Mixer.h"

extern "C" {
// WebAudio.js
int dd_audio_open(void* backend, int sampleRate, int blockFrames, float* block);
int dd_audio_running();
void dd_audio_close();

// The page's script processor asks for the next block.
EMSCRIPTEN_KEEPALIVE void dd_audio_fill(WebAudioBackend* backend, int frames) { backend->Fill(frames); }
}

WebAudioBackend::WebAudioBackend(Mixer& m) : mixer(m), block(BLOCK_FRAMES, 0.0f) {}

WebAudioBackend::~WebAudioBackend() {
    if (open) dd_audio_close();
}

bool WebAudioBackend::Open() {
    if (open) return true;
    if (!dd_audio_open(this, mixer.SampleRate(), BLOCK_FRAMES, block.data())) {
        error = "no sound: this browser has no Web Audio";
        return false;
    }
    open = true;
    return true;
}

bool WebAudioBackend::Playing() const { return open && dd_audio_running() != 0; }

// Clamped so that a larger request cannot write past the block; zero or less leaves it untouched.
void WebAudioBackend::Fill(int frames) { mixer.Mix(block.data(), std::clamp(frames, 0, BLOCK_FRAMES)); }
