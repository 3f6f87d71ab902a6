// The game's door to sound, like Haptics for pulses: effects and music by id, counted before
// they reach the mixer so tests and bots can check them, and held back when the same effect
// was started a moment ago (twenty strikes in one frame are one strike to the ear). The bus
// mutes live here too, so a setting read before any mixer exists still applies to it. Without
// a mixer (headless runs, tests) counting is all that happens.
#pragma once
#include "engine/audio/Mixer.h"

class Audio {
public:
    // An effect started again within this many seconds (unscaled) of its last start is dropped.
    static constexpr double DEFAULT_REPEAT_GAP = 0.06;

    // True when the effect went to the mixer (or would have, with no mixer); false when it
    // came too soon after the last one.
    static bool Play(int id, float volume = 1.0f);
    static void PlayMusic(int id, float volume = 1.0f);
    static void StopMusic();

    static void SetMuted(Mixer::Bus bus, bool muted);
    [[nodiscard]] static bool Muted(Mixer::Bus bus);

    // Effects asked for and effects let through since the last reset.
    [[nodiscard]] static int Requested(int id);
    [[nodiscard]] static int Started(int id);
    static void ResetCounts();
    // Counts, repeat times, mutes and the mixer back to a fresh start (tests, new runs).
    static void Reset();

    // Not owned; it gets the current mutes and music. nullptr goes back to counting only.
    static void SetMixer(Mixer* mixer);
    [[nodiscard]] static Mixer* GetMixer();
};
