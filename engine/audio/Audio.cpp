/*
 * Keeps the sound state of the whole program in file-level variables and forwards to a mixer when
 * one is set. Effect requests are counted and thinned by time before they reach it, while mutes
 * and the current music are remembered so that SetMixer can replay them to a mixer that arrives
 * later.
 */
#include "engine/audio/Audio.h"

#include <unordered_map>

#include "engine/core/Time.h"

namespace {
struct Effect {
    int requested = 0;
    int started = 0;
    // Far in the past, so the first request for an effect passes even when the clock reads 0.
    double lastStart = -1e9;
};
std::unordered_map<int, Effect> effects;
Mixer* mixer = nullptr;
bool effectsMuted = false;
bool musicMuted = false;
int music = -1;
float musicVolume = 1.0f;
}  // namespace

bool Audio::Play(int id, float volume) {
    Effect& e = effects[id];
    ++e.requested;
    const double now = Time::UnscaledTime();
    // A clock set back (a new run) does not hold a sound back.
    const double since = now - e.lastStart;
    // A dropped request leaves lastStart alone, so the gap runs from the last real start: of
    // requests at 1.00, 1.04 and 1.08, the first and third start.
    if (since >= 0.0 && since < DEFAULT_REPEAT_GAP) return false;
    e.lastStart = now;
    ++e.started;
    if (mixer && !effectsMuted) mixer->Play(id, volume);
    return true;
}

void Audio::PlayMusic(int id, float volume) {
    music = id;
    musicVolume = volume;
    if (mixer) mixer->PlayLoop(id, volume);
}

void Audio::StopMusic() {
    music = -1;
    if (mixer) mixer->StopLoop();
}

void Audio::SetMuted(Mixer::Bus bus, bool muted) {
    (bus == Mixer::Bus::Music ? musicMuted : effectsMuted) = muted;
    if (mixer) mixer->SetMuted(bus, muted);
}

bool Audio::Muted(Mixer::Bus bus) { return bus == Mixer::Bus::Music ? musicMuted : effectsMuted; }

int Audio::Requested(int id) {
    auto it = effects.find(id);
    return it == effects.end() ? 0 : it->second.requested;
}

int Audio::Started(int id) {
    auto it = effects.find(id);
    return it == effects.end() ? 0 : it->second.started;
}

void Audio::ResetCounts() {
    // lastStart is kept, so clearing the counts does not let a repeat through early.
    for (auto& [id, e] : effects) e.requested = e.started = 0;
}

void Audio::Reset() {
    effects.clear();
    mixer = nullptr;
    effectsMuted = musicMuted = false;
    music = -1;
    musicVolume = 1.0f;
}

void Audio::SetMixer(Mixer* m) {
    mixer = m;
    if (!mixer) return;
    mixer->SetMuted(Mixer::Bus::Effects, effectsMuted);
    mixer->SetMuted(Mixer::Bus::Music, musicMuted);
    if (music >= 0)
        mixer->PlayLoop(music, musicVolume);
    else
        mixer->StopLoop();
}

Mixer* Audio::GetMixer() { return mixer; }
