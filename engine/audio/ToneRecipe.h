// One layer of a synthesised sound: a wave gliding from one pitch to another under an envelope
// (a short linear attack, then an exponential fall to silence at the end), starting `delay`
// seconds into the clip. A sound is a few such layers added together.
#pragma once

struct ToneRecipe {
    enum class Wave { Sine, Triangle, Square, Noise };
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float delay = 0.0f;
    float seconds = 0.1f;
    float attack = 0.005f;
    // How fast the tail falls: the level at the end is exp(-decay).
    float decay = 5.0f;
    float volume = 0.5f;
};
