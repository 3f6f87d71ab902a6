/*
 * Turns a list of layers into one clip by computing each layer sample by sample and adding it into
 * a shared buffer. Render first measures the buffer over all layers, then runs an oscillator and
 * an envelope for each, with WaveAt giving the raw wave for the current phase. The noise state
 * starts from a constant and carries on from layer to layer, so the same list and rate give the
 * same noise.
 */
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {
constexpr double TWO_PI = 6.283185307179586;

// Phase is counted in cycles, not radians, so 1.0 is one full period. Only Noise ignores it and
// steps the generator instead.
float WaveAt(ToneRecipe::Wave wave, double phase, uint32_t& noise) {
    switch (wave) {
        case ToneRecipe::Wave::Sine:
            return static_cast<float>(std::sin(TWO_PI * phase));
        case ToneRecipe::Wave::Triangle:
            // Four times the distance to the nearest whole number, less 1: phase 0 gives -1, 0.25
            // gives 0, 0.5 gives 1.
            return static_cast<float>(4.0 * std::fabs(phase - std::floor(phase + 0.5)) - 1.0);
        case ToneRecipe::Wave::Square:
            return phase - std::floor(phase) < 0.5 ? 0.6f : -0.6f;
        case ToneRecipe::Wave::Noise:
            // xorshift: cheap, and the same on every platform.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Maps the 32-bit range onto -1 to 1 by dividing by 2^31 and subtracting 1.
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}
}  // namespace

SoundClip ToneSynth::Render(const std::vector<ToneRecipe>& layers, int sampleRate) {
    if (sampleRate <= 0) throw std::invalid_argument("sample rate must be positive");
    // Whole samples, rounded, so a layer's end and the clip's end agree.
    auto samplesIn = [sampleRate](float seconds) {
        return static_cast<size_t>(std::lround(double{seconds} * sampleRate));
    };
    size_t length = 0;
    for (const ToneRecipe& r : layers) {
        if (!(r.seconds > 0.0f) || r.delay < 0.0f || r.attack < 0.0f)
            throw std::invalid_argument("a tone needs a positive length and no negative delay or attack");
        // Delay and length are rounded separately, as in the loop below. At a rate of 10, 0.14 s
        // and 0.14 s give 1 + 1 = 2 samples, where rounding their sum would give 3.
        length = std::max(length, samplesIn(r.delay) + samplesIn(r.seconds));
    }
    SoundClip clip;
    clip.samples.assign(length, 0.0f);
    uint32_t noise = 0x9e3779b9u;
    for (const ToneRecipe& r : layers) {
        const size_t first = samplesIn(r.delay);
        const size_t count = samplesIn(r.seconds);
        double phase = 0.0;
        for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double u = static_cast<double>(i) / static_cast<double>(count);
            const double hz = r.startHz + (r.endHz - r.startHz) * u;
            const double rise = r.attack > 0.0f && t < r.attack ? t / r.attack : 1.0;
            // The fall ends at zero, so a layer never stops with a click.
            const double fall = std::exp(-r.decay * u) * (1.0 - u);
            clip.samples[first + i] +=
                r.volume * static_cast<float>(rise * fall) * WaveAt(r.wave, phase, noise);
            // Phase is accumulated from the current pitch, so a glide stays continuous; dropping
            // whole cycles keeps it in [0, 1) and precise over long layers.
            phase += hz / sampleRate;
            phase -= std::floor(phase);
        }
    }
    for (float& s : clip.samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}
