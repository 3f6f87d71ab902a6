/*
 * Holds clips by id and sums the playing ones into a buffer on request. Play and PlayLoop only set
 * up a Voice, a clip id with a read position; Mix later advances those positions and frees effect
 * voices that reach their end. Public methods that touch this shared state take the lock, which is
 * not recursive, so they must not call one another while holding it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <stdexcept>

Mixer::Mixer(int rate, int voiceCount)
    : sampleRate(rate), voices(static_cast<size_t>(std::max(voiceCount, 1))) {
    if (rate <= 0) throw std::invalid_argument("a mixer needs a positive sample rate");
}

void Mixer::SetClip(int id, SoundClip clip) {
    std::lock_guard<std::mutex> guard(lock);
    clips[id] = std::move(clip);
    // A voice's position counts into the old samples and could lie past the end of the new ones,
    // so effects are stopped and the loop below starts over.
    for (Voice& v : voices)
        if (v.clip == id) v.clip = -1;
    if (loop.clip == id) loop.position = 0;
}

bool Mixer::HasClip(int id) const {
    std::lock_guard<std::mutex> guard(lock);
    return clips.count(id) > 0;
}

bool Mixer::Play(int id, float volume) {
    std::lock_guard<std::mutex> guard(lock);
    auto it = clips.find(id);
    if (it == clips.end() || it->second.Empty() || effects.muted) return false;
    int sameClip = 0;
    for (const Voice& v : voices)
        if (v.clip == id) ++sameClip;
    // With the limit of 2, a third Play of a clip is refused while two copies still sound, even if
    // other voices are free.
    if (sameClip >= DEFAULT_VOICES_PER_CLIP) return false;
    Voice* slot = nullptr;
    for (Voice& v : voices)
        if (v.clip < 0) {
            slot = &v;
            break;
        }
    // No voice is free, so the one with the smallest start number, the oldest, is overwritten.
    if (!slot)
        slot = &*std::min_element(voices.begin(), voices.end(),
                                  [](const Voice& a, const Voice& b) { return a.started < b.started; });
    *slot = Voice{.clip = id, .position = 0, .volume = volume, .started = ++starts};
    return true;
}

void Mixer::PlayLoop(int id, float volume) {
    std::lock_guard<std::mutex> guard(lock);
    // Asking for the track already looping changes its volume without restarting it.
    if (loop.clip == id) {
        loop.volume = volume;
        return;
    }
    // An unknown id leaves the bus without music; registering that clip later does not start it,
    // so PlayLoop has to be called again.
    loop = Voice{.clip = clips.count(id) ? id : -1, .position = 0, .volume = volume};
}

void Mixer::StopLoop() {
    std::lock_guard<std::mutex> guard(lock);
    loop = Voice{};
}

int Mixer::LoopClip() const {
    std::lock_guard<std::mutex> guard(lock);
    return loop.clip;
}

void Mixer::SetMuted(Bus bus, bool muted) {
    std::lock_guard<std::mutex> guard(lock);
    State(bus).muted = muted;
    // Voices are freed rather than silenced, so unmuting does not bring back effects cut off
    // halfway.
    if (bus == Bus::Effects && muted)
        for (Voice& v : voices) v.clip = -1;
}

bool Mixer::Muted(Bus bus) const {
    std::lock_guard<std::mutex> guard(lock);
    return State(bus).muted;
}

void Mixer::SetVolume(Bus bus, float volume) {
    std::lock_guard<std::mutex> guard(lock);
    State(bus).volume = std::max(volume, 0.0f);
}

int Mixer::ActiveEffects() const {
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.clip >= 0; }));
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    std::lock_guard<std::mutex> guard(lock);
    for (Voice& v : voices) {
        if (v.clip < 0) continue;
        // The lookup cannot fail: voices take only ids found in clips, and clips are replaced but
        // not erased.
        const std::vector<float>& s = clips.at(v.clip).samples;
        const float gain = v.volume * effects.volume;
        int i = 0;
        for (; i < frames && v.position < s.size(); ++i) out[i] += gain * s[v.position++];
        if (v.position >= s.size()) v.clip = -1;
    }
    if (loop.clip >= 0) {
        const std::vector<float>& s = clips.at(loop.clip).samples;
        // Muting zeroes the gain but the position below still moves on, which keeps the track's
        // place in time.
        const float gain = music.muted ? 0.0f : loop.volume * music.volume;
        if (!s.empty())
            for (int i = 0; i < frames; ++i) {
                out[i] += gain * s[loop.position];
                if (++loop.position >= s.size()) loop.position = 0;
            }
    }
    // Clamped after everything is summed: two voices at 0.7 and 0.6 give 1.3, written as 1.0.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
