// Mixes a few voices of in-memory clips into one mono stream: effects on one bus, a looping
// music track on the other, each bus with its own volume and mute. It knows nothing of any
// device: a backend calls Mix() from its audio thread, the game calls the rest from the frame,
// and one lock keeps the two apart. Tests call Mix() themselves.
#pragma once
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundClip.h"

class Mixer {
public:
    enum class Bus { Effects, Music };

    static constexpr int DEFAULT_SAMPLE_RATE = 44100;
    static constexpr int DEFAULT_VOICES = 8;
    // Voices one effect may hold at once; more copies of one sound only make it louder.
    static constexpr int DEFAULT_VOICES_PER_CLIP = 2;

    explicit Mixer(int sampleRate = DEFAULT_SAMPLE_RATE, int voices = DEFAULT_VOICES);

    [[nodiscard]] int SampleRate() const { return sampleRate; }

    // Registers (or replaces) the clip under id; voices playing the old clip stop.
    void SetClip(int id, SoundClip clip);
    [[nodiscard]] bool HasClip(int id) const;

    // Starts the clip once on the effects bus. False, and nothing starts, when the clip is
    // unknown, the bus is muted, or the clip already holds its voices; when every voice is busy
    // the oldest effect gives way.
    bool Play(int id, float volume = 1.0f);
    // Loops the clip on the music bus in place of any other track. A muted bus keeps the loop
    // running silently, so unmuting resumes the music where it would be.
    void PlayLoop(int id, float volume = 1.0f);
    void StopLoop();
    [[nodiscard]] int LoopClip() const;

    // Takes effect from the next sample mixed; muting the effects bus silences the effects
    // already playing.
    void SetMuted(Bus bus, bool muted);
    [[nodiscard]] bool Muted(Bus bus) const;
    void SetVolume(Bus bus, float volume);

    // Effects playing now (the music loop not counted).
    [[nodiscard]] int ActiveEffects() const;

    // Writes the next `frames` mono samples, clipped to [-1, 1].
    void Mix(float* out, int frames);

private:
    struct Voice {
        int clip = -1;
        size_t position = 0;
        float volume = 1.0f;
        unsigned long long started = 0;
    };
    struct BusState {
        bool muted = false;
        float volume = 1.0f;
    };

    const BusState& State(Bus bus) const { return bus == Bus::Music ? music : effects; }
    BusState& State(Bus bus) { return bus == Bus::Music ? music : effects; }

    int sampleRate;
    mutable std::mutex lock;
    std::unordered_map<int, SoundClip> clips;
    std::vector<Voice> voices;  // clip -1: free
    Voice loop;                 // clip -1: no music
    BusState effects;
    BusState music;
    unsigned long long starts = 0;
};
