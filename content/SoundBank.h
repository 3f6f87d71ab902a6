// The game's sounds, synthesised at start-up from a few tone recipes each: short pick strikes,
// glassy gem tinks, coin chimes, a rumbling dig, a rising fever sweep and a quiet pentatonic
// loop for the background. Nothing is read from files.
#pragma once
#include <vector>

#include "engine/audio/ToneRecipe.h"
#include "game/feedback/SoundCue.h"

class Mixer;

class SoundBank {
public:
    // The layers of one cue's sound.
    [[nodiscard]] static std::vector<ToneRecipe> Recipe(SoundCue cue);
    // Renders every cue at the mixer's rate and registers it under the cue's id.
    static void Load(Mixer& mixer);

    static constexpr SoundCue ALL[] = {SoundCue::Strike,    SoundCue::GemLanded, SoundCue::GemCollected,
                                       SoundCue::ComboPaid, SoundCue::Purchase,  SoundCue::LevelUp,
                                       SoundCue::Dig,       SoundCue::Fever,     SoundCue::Music};
    // The background loop's length; its notes all end inside it, so the loop has no seam.
    static constexpr float MUSIC_SECONDS = 8.0f;
};
