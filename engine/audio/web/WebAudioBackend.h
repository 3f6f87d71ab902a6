// Plays the mixer's stream in the browser through Web Audio: a script processor node pulls
// one block of mono samples at a time from the mixer, on the page's own thread (where the
// game runs, so nothing is shared across threads). Browsers start sound only after a user
// gesture: the context is resumed at the first touch, click or key.
//
// Implements: AudioBackend::Playing (true once the browser runs the context).
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

class Mixer;

class WebAudioBackend final : public AudioBackend {
public:
    static constexpr int BLOCK_FRAMES = 2048;

    explicit WebAudioBackend(Mixer& mixer);
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    // False, with Error(), when the browser has no Web Audio.
    bool Open();
    [[nodiscard]] bool Playing() const override;
    [[nodiscard]] const std::string& Error() const { return error; }

    // Called by the page for each block: fills Block() with `frames` samples.
    void Fill(int frames);
    [[nodiscard]] float* Block() { return block.data(); }

private:
    Mixer& mixer;
    std::vector<float> block;
    std::string error;
    bool open = false;
};
