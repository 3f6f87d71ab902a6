// Synthesised clips: their length, their envelope and their loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ToneSynth.h"

namespace {
// Checks rendered clips by sample count and by the peak level inside index windows. A time is
// turned into an index by multiplying it by the sample rate, and Peak gives the largest absolute
// sample from that index up to, but not including, the end index. Windows are cut at the end of
// the clip and an empty one yields 0, so a quiet result means something only when the clip is long
// enough to cover the window.
float Peak(const SoundClip& c, size_t from, size_t to) {
    float p = 0.0f;
    for (size_t i = from; i < to && i < c.samples.size(); ++i) p = std::max(p, std::fabs(c.samples[i]));
    return p;
}
}  // namespace

TEST(ToneSynth, ClipLastsAsLongAsItsLongestLayer) {
    // The second layer ends at 0.05 s + 0.2 s = 0.25 s, which is 250 samples at 1000 per second;
    // the first would give 100.
    const SoundClip c = ToneSynth::Render({{.seconds = 0.1f}, {.delay = 0.05f, .seconds = 0.2f}}, 1000);
    EXPECT_EQ(c.samples.size(), 250u);
}

TEST(ToneSynth, EveryWaveStartsAndEndsQuietlyAndStaysInRange) {
    using W = ToneRecipe::Wave;
    for (W wave : {W::Sine, W::Triangle, W::Square, W::Noise}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const SoundClip c = ToneSynth::Render(
            {{.wave = wave, .startHz = 200, .endHz = 600, .seconds = 0.5f, .attack = 0.05f, .volume = 2.0f}},
            8000);
        ASSERT_EQ(c.samples.size(), 4000u);
        // The attack lasts 0.05 s * 8000 = 400 samples, so this window is its first hundredth and
        // the next one starts where it ends.
        EXPECT_LT(Peak(c, 0, 4), 0.05f);        // the attack starts from silence
        EXPECT_GT(Peak(c, 400, 800), 0.3f);     // loud after it
        EXPECT_LT(Peak(c, 3980, 4000), 0.01f);  // no click at the end
        EXPECT_LE(Peak(c, 0, 4000), 1.0f);      // clipped
    }
}

TEST(ToneSynth, DelayedLayerIsSilentBeforeItStarts) {
    const SoundClip c = ToneSynth::Render({{.delay = 0.1f, .seconds = 0.1f, .attack = 0.0f}}, 1000);
    // The delay covers samples 0 to 99, which must be exactly zero.
    EXPECT_EQ(Peak(c, 0, 100), 0.0f);
    EXPECT_GT(Peak(c, 100, 150), 0.1f);
}

TEST(ToneSynth, NoiseIsTheSameOnEveryRun) {
    const std::vector<ToneRecipe> r{{.wave = ToneRecipe::Wave::Noise, .seconds = 0.05f}};
    EXPECT_EQ(ToneSynth::Render(r, 8000).samples, ToneSynth::Render(r, 8000).samples);
}

TEST(ToneSynth, RefusesBadRecipes) {
    EXPECT_THROW((void)ToneSynth::Render({{.seconds = 0.0f}}, 8000), std::invalid_argument);
    EXPECT_THROW((void)ToneSynth::Render({{.delay = -1.0f}}, 8000), std::invalid_argument);
    EXPECT_THROW((void)ToneSynth::Render({{}}, 0), std::invalid_argument);
}
