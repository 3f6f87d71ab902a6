// The mixer without a device: what Mix() writes for the voices, the mutes and the music loop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"

namespace {
// Pulls samples by hand from a small mixer and compares them with sums worked out from constant
// clips. Because each clip holds a single value, an output sample shows which voices were playing.
// Each pull moves the voices and the loop on, so the order and size of pulls matter within a test.
SoundClip Constant(float value, size_t length) { return SoundClip{std::vector<float>(length, value)}; }

std::vector<float> Pull(Mixer& m, int frames) {
    // Filled with a value no test expects, so a sample that Mix() leaves unwritten fails the
    // comparison instead of passing as silence.
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

class MixerTest : public ::testing::Test {
protected:
    // Room for three effects at once, which the full-mixer test relies on.
    MixerTest() : mixer(8000, 3) {
        mixer.SetClip(1, Constant(0.25f, 4));
        mixer.SetClip(2, Constant(0.125f, 100));
        mixer.SetClip(3, Constant(0.1f, 3));
    }
    Mixer mixer;
};
}  // namespace

TEST_F(MixerTest, VoicesAddUpAndEndWithTheirClip) {
    ASSERT_TRUE(mixer.Play(1));
    ASSERT_TRUE(mixer.Play(2, 0.5f));
    const std::vector<float> out = Pull(mixer, 6);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.0625f);
    EXPECT_FLOAT_EQ(out[3], 0.25f + 0.0625f);
    EXPECT_FLOAT_EQ(out[4], 0.0625f);  // the short clip is over
    EXPECT_EQ(mixer.ActiveEffects(), 1);
}

TEST_F(MixerTest, SilenceWithoutVoices) {
    for (float s : Pull(mixer, 16)) EXPECT_EQ(s, 0.0f);
}

TEST_F(MixerTest, OutputIsClipped) {
    mixer.SetClip(4, Constant(0.9f, 10));
    mixer.SetClip(5, Constant(0.9f, 10));
    mixer.Play(4);
    mixer.Play(5);
    // The sum would be 1.8. Two clip numbers are used, though one clip may also hold two voices.
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 1.0f);
}

TEST_F(MixerTest, OneClipHoldsAtMostTwoVoices) {
    EXPECT_TRUE(mixer.Play(2));
    EXPECT_TRUE(mixer.Play(2));
    EXPECT_FALSE(mixer.Play(2));
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.25f);
}

TEST_F(MixerTest, AFullMixerDropsItsOldestEffect) {
    mixer.Play(2);  // oldest
    mixer.Play(1);
    mixer.Play(1);
    ASSERT_TRUE(mixer.Play(3));
    EXPECT_EQ(mixer.ActiveEffects(), 3);
    // Shows which voice went: without clip 2 the sum is 0.6, while dropping one of the clip 1
    // voices would give 0.125 + 0.25 + 0.1 = 0.475.
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.25f + 0.25f + 0.1f);
}

TEST_F(MixerTest, UnknownClipsDoNotPlay) {
    EXPECT_FALSE(mixer.Play(42));
    EXPECT_EQ(mixer.ActiveEffects(), 0);
}

TEST_F(MixerTest, MutingEffectsSilencesAtOnceAndRefusesNewOnes) {
    mixer.Play(2);
    // Uses 10 of the clip's 100 samples, so the silence that follows comes from the mute and not
    // from the clip running out.
    Pull(mixer, 10);
    mixer.SetMuted(Mixer::Bus::Effects, true);
    for (float s : Pull(mixer, 10)) EXPECT_EQ(s, 0.0f);
    EXPECT_FALSE(mixer.Play(1));
    mixer.SetMuted(Mixer::Bus::Effects, false);
    // Nothing held back comes out after unmuting.
    for (float s : Pull(mixer, 10)) EXPECT_EQ(s, 0.0f);
    EXPECT_TRUE(mixer.Play(1));
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.25f);
}

TEST_F(MixerTest, MusicLoopsAndAMutedLoopRunsOnSilently) {
    mixer.SetClip(7, SoundClip{{0.1f, 0.2f, 0.3f}});
    mixer.PlayLoop(7);
    std::vector<float> out = Pull(mixer, 4);
    EXPECT_FLOAT_EQ(out[2], 0.3f);
    EXPECT_FLOAT_EQ(out[3], 0.1f);
    mixer.SetMuted(Mixer::Bus::Music, true);
    for (float s : Pull(mixer, 1)) EXPECT_EQ(s, 0.0f);
    // Effects still play while the music is off.
    mixer.Play(1);
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.25f);
    mixer.SetMuted(Mixer::Bus::Music, false);
    out = Pull(mixer, 1);
    // The pulls so far took 4 + 1 + 1 samples, and 6 mod 3 is 0, giving 0.1. A loop paused by the
    // mute would resume at position 4 and give 0.2. The 0.25 is the second of clip 1's four
    // samples.
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.1f);  // position 6 of the loop: its first sample
    mixer.StopLoop();
    EXPECT_EQ(mixer.LoopClip(), -1);
}

TEST_F(MixerTest, BusVolumeScales) {
    mixer.SetVolume(Mixer::Bus::Effects, 0.5f);
    mixer.Play(1);
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.125f);
}

TEST(MixerSetup, RefusesABadSampleRate) { EXPECT_THROW(Mixer(0), std::invalid_argument); }
