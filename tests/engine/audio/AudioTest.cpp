// The sound door: repeats held back, mutes kept for a mixer that comes later, counting
// without a mixer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace {
// Drives the static Audio interface with a hand-advanced clock and, in some tests, a real mixer
// that no device pulls from. Audio and Time keep their state between tests, so both are reset
// before each one. Audio is reset again in TearDown, which runs while the fixture's mixer still
// exists.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Audio::Reset();
        mixer.SetClip(1, SoundClip{std::vector<float>(100, 0.5f)});
        mixer.SetClip(2, SoundClip{std::vector<float>(100, 0.25f)});
    }
    void TearDown() override { Audio::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Time::Advance(1.0f / 60.0f);
    }
    Mixer mixer{8000, 8};
};
}  // namespace

TEST_F(AudioTest, ManyStrikesInOneFrameStartOneSound) {
    Audio::SetMixer(&mixer);
    Frames(1);
    for (int i = 0; i < 20; ++i) Audio::Play(1);
    EXPECT_EQ(Audio::Requested(1), 20);
    EXPECT_EQ(Audio::Started(1), 1);
    EXPECT_EQ(mixer.ActiveEffects(), 1);
    // Other effects are not held back by it.
    EXPECT_TRUE(Audio::Play(2));
}

TEST_F(AudioTest, RepeatsComeThroughAfterTheGap) {
    Frames(1);
    const struct {
        int frames;
        bool played;
    } cases[] = {{0, true}, {1, false}, {2, false}, {4, true}, {1, false}, {2, false}, {1, true}};
    // Frame counts add up: requests fall at 0, 1, 3, 7, 8, 10 and 11 frames after the first. Three
    // frames after a start is still too soon, four is enough (7 to 11). The refusal at 10 does not
    // push the gap back, or 11 would be refused too.
    for (const auto& c : cases) {
        Frames(c.frames);
        EXPECT_EQ(Audio::Play(1), c.played) << "at " << Time::UnscaledTime();
    }
}

TEST_F(AudioTest, AClockSetBackDoesNotSilenceAnEffect) {
    Frames(60);
    ASSERT_TRUE(Audio::Play(1));
    Time::Reset();
    // The clock now reads far less than at the last start, so a plain elapsed time would be
    // negative and look like a repeat inside the gap.
    Frames(1);
    EXPECT_TRUE(Audio::Play(1));
}

TEST_F(AudioTest, MutesSetBeforeTheMixerApplyToIt) {
    Audio::SetMuted(Mixer::Bus::Effects, true);
    Audio::SetMuted(Mixer::Bus::Music, true);
    Audio::PlayMusic(2);
    Audio::SetMixer(&mixer);
    EXPECT_TRUE(mixer.Muted(Mixer::Bus::Effects));
    EXPECT_TRUE(mixer.Muted(Mixer::Bus::Music));
    EXPECT_EQ(mixer.LoopClip(), 2);
    Frames(1);
    Audio::Play(1);
    float out[4];
    mixer.Mix(out, 4);
    for (float s : out) EXPECT_EQ(s, 0.0f);
}

TEST_F(AudioTest, CountsWithoutAMixer) {
    Frames(1);
    EXPECT_TRUE(Audio::Play(1));
    EXPECT_EQ(Audio::Started(1), 1);
    Audio::ResetCounts();
    EXPECT_EQ(Audio::Requested(1), 0);
}
