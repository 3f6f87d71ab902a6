// The game's sounds in the real play scene: each event plays its cue into a mixer with the
// synthesised bank, and the mixer is never flooded by a burst of one sound.
#include <gtest/gtest.h>

#include <vector>

#include "content/SoundBank.h"
#include "e2e/PlayFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ToneSynth.h"
#include "game/feedback/FeverManager.h"
#include "game/feedback/GameSound.h"
#include "game/ui/LootComboUI.h"
#include "game/world/DigLayer.h"

namespace {

// Runs the real play scene with a mixer owned by the fixture, filled from the sound bank and
// handed to Audio before a test loads the scene. Game events then reach that mixer, and the tests
// judge them by the per-cue Requested and Started counts of GameSound. The long bot run also pulls
// the mixed samples itself, frame by frame, to check loudness and the number of active effects.
class SoundTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Audio::Reset();
        SoundBank::Load(mixer);
        Audio::SetMixer(&mixer);
    }
    // The mixer is a member and outlives this call, so the scene is torn down and Audio reset
    // while the mixer still exists.
    void TearDown() override {
        PlayFixture::TearDown();
        Audio::Reset();
    }
    // The first dug layer on screen, clear of the UI: two taps there start a fever.
    void TapTheField() {
        // A failed ASSERT only returns from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        const glm::vec2 p = ScreenOf(Dig().DigLayers()[0]->GetTransform()->GetPosition());
        ASSERT_FALSE(Touch::IsOverGui(p));
        Tap(1, p);
    }
    // What the device would pull in one frame.
    float FramePeak() {
        // One sixtieth of a second of samples: at a rate of 48000 that would be 800.
        std::vector<float> out(static_cast<size_t>(mixer.SampleRate() / 60));
        mixer.Mix(out.data(), static_cast<int>(out.size()));
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    Mixer mixer;
};

TEST_F(SoundTest, EveryCueHasASoundAndTheMusicLoopsWholeBars) {
    for (SoundCue cue : SoundBank::ALL)
        EXPECT_TRUE(mixer.HasClip(static_cast<int>(cue))) << static_cast<int>(cue);
    // At 1000 samples a second, the expected length is simply the music's seconds times 1000.
    const SoundClip music = ToneSynth::Render(SoundBank::Recipe(SoundCue::Music), 1000);
    EXPECT_EQ(music.samples.size(), static_cast<size_t>(SoundBank::MUSIC_SECONDS * 1000));
}

TEST_F(SoundTest, PlayingTheGameSoundsItsEvents) {
    LoadPlay();
    UseBot();
    const int before = GameSound::Started(SoundCue::Strike);
    float loudest = 0.0f;
    // 5400 frames, which is 90 seconds at 60 frames a second.
    for (int i = 0; i < 60 * 90; ++i) {
        Step();
        loudest = std::max(loudest, FramePeak());
        EXPECT_LE(mixer.ActiveEffects(), Mixer::DEFAULT_VOICES);
    }
    EXPECT_GT(loudest, 0.05f);
    for (SoundCue cue : {SoundCue::Strike, SoundCue::GemLanded, SoundCue::GemCollected, SoundCue::Purchase}) {
        SCOPED_TRACE(static_cast<int>(cue));
        EXPECT_GT(GameSound::Started(cue), 0);
        // A request need not start a sound, so Started may lag behind Requested but never exceed
        // it.
        EXPECT_GE(GameSound::Requested(cue), GameSound::Started(cue));
    }
    EXPECT_GT(GameSound::Started(SoundCue::Strike), before);
}

TEST_F(SoundTest, DigLevelUpAndFeverHaveTheirSounds) {
    LoadPlay();
    struct Case {
        SoundCue cue;
        void (*act)();
    } cases[] = {
        {SoundCue::Dig, [] { DigManager::Instance().DigDeeper(); }},
        {SoundCue::LevelUp, [] { Player::Instance().XP().LevelUp(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cue));
        const int before = GameSound::Started(c.cue);
        c.act();
        // Checked before the next Step, so the cue must start within the call itself.
        EXPECT_EQ(GameSound::Started(c.cue), before + 1);
        Step();
    }
}

TEST_F(SoundTest, AClosingComboChimesOnceAndAnEmptyOneNever) {
    LoadPlay();
    LootComboUI& combo = LootComboUI::Instance();
    // Waits one second past the combo's buffer with nothing added, so an empty combo has had time
    // to close.
    StepSeconds(combo.comboBuffer + 1.0f);
    EXPECT_EQ(GameSound::Requested(SoundCue::ComboPaid), 0);
    combo.AddValue(BigAmount(5.0));
    StepSeconds(combo.comboBuffer + 1.0f);
    EXPECT_EQ(GameSound::Requested(SoundCue::ComboPaid), 1);
}

TEST_F(SoundTest, AFeverRestartedByMoreTapsIsOneFeverSound) {
    LoadPlay();
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(TapTheField());
    EXPECT_TRUE(FeverManager::Instance().FeverOn());
    EXPECT_EQ(GameSound::Requested(SoundCue::Fever), 1);
}

}  // namespace
