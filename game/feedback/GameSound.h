// Plays the sound of a game event through the engine's Audio, which holds back quick repeats
// and counts what was asked for.
#pragma once
#include "engine/audio/Audio.h"
#include "game/feedback/SoundCue.h"

class GameSound {
public:
    static bool Play(SoundCue cue, float volume = 1.0f) { return Audio::Play(static_cast<int>(cue), volume); }
    [[nodiscard]] static int Requested(SoundCue cue) { return Audio::Requested(static_cast<int>(cue)); }
    [[nodiscard]] static int Started(SoundCue cue) { return Audio::Started(static_cast<int>(cue)); }
};
