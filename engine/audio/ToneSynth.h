// Renders tone recipes into clips, so the game's sounds are made at start-up from a few numbers
// instead of sample files. The noise is seeded by the recipe list, so a sound is the same on
// every run.
#pragma once
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/ToneRecipe.h"

class ToneSynth {
public:
    // The layers added together; the clip lasts as long as its longest layer. Samples are
    // clipped to [-1, 1].
    [[nodiscard]] static SoundClip Render(const std::vector<ToneRecipe>& layers, int sampleRate);
};
