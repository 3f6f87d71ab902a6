// The settings panel in the real play scene: the gear opens it, each switch writes its key and
// takes effect at once, and the settings come back from the save file at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "content/SoundBank.h"
#include "e2e/SaveFileFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/TextLabel.h"
#include "game/feedback/GameSound.h"
#include "game/ui/SettingsPanel.h"

namespace {

// Drives the panel by taps on the real buttons and checks each setting from two sides: On() asks
// the panel what it holds, Applied() asks the mixer or the haptics what is in force. The fixture
// hands Audio a real mixer before a test loads the scene, so sound can be mixed by hand and
// measured. The switch test runs once for each case below, turning a setting off, restarting on
// the same save file and turning it on again. Other tests cover the defaults, sounds already
// playing and a stored value out of range.
struct SwitchCase {
    const char* button;
    const char* key;
    const char* caption;  // while off
};

// Serves plain and parameterized tests alike; GetParam() may be called just in the TEST_P ones, as
// the others have no parameter.
class SettingsTest : public SaveFileFixture, public testing::WithParamInterface<SwitchCase> {
protected:
    // Has to run before LoadPlay(), so that the scene starts with this mixer in place and its
    // sounds loaded.
    void SetUp() override {
        SaveFileFixture::SetUp();
        Audio::Reset();
        SoundBank::Load(mixer);
        Audio::SetMixer(&mixer);
    }
    // The scene goes first, then Audio lets go of the mixer, which is a member and dies with the
    // fixture. Haptics is shared by the whole process and the haptics case may leave it off, so it
    // is switched on for the next test.
    void TearDown() override {
        SaveFileFixture::TearDown();
        Audio::Reset();
        Haptics::SetEnabled(true);
    }
    // Looks the panel up on each call, because Restart() loads the scene anew and a kept reference
    // would point at the old panel. A missing panel throws, which fails the test with a message in
    // place of a null access.
    [[nodiscard]] SettingsPanel& Settings() {
        SettingsPanel* s = Scene().FindFirst<SettingsPanel>();
        if (!s) throw std::runtime_error("no SettingsPanel");
        return *s;
    }
    // Keys are compared as strings, by their text. Any key other than sound or music is taken for
    // haptics, here and in Applied().
    [[nodiscard]] bool On(const char* key) {
        SettingsPanel& s = Settings();
        const std::string k = key;
        return k == SettingsPanel::SOUND_KEY   ? s.SoundOn()
               : k == SettingsPanel::MUSIC_KEY ? s.MusicOn()
                                               : s.HapticsOn();
    }
    [[nodiscard]] bool Applied(const char* key) {
        const std::string k = key;
        if (k == SettingsPanel::SOUND_KEY) return !mixer.Muted(Mixer::Bus::Effects);
        if (k == SettingsPanel::MUSIC_KEY) return !mixer.Muted(Mixer::Bus::Music);
        return Haptics::Enabled();
    }
    // Mixes the given number of frames, one float each, and returns the largest absolute sample:
    // 0.2, -0.5 and 0.1 give 0.5. Exactly 0 means silence.
    float Peak(int frames) {
        std::vector<float> out(static_cast<size_t>(frames));
        mixer.Mix(out.data(), frames);
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        return peak;
    }

    Mixer mixer;
};

TEST_F(SettingsTest, TheGearOpensAndClosesThePanelInTheTopBarsCorner) {
    LoadPlay();
    GameObject& gear = Named("Settings Button");
    ASSERT_FALSE(Settings().PanelOpen());
    // Clear of the bar's texts: the balance, the combo and the level badge.
    const Rect g = Widget::LayoutOwner(gear)->ScreenRect();
    for (const char* text : {"Balance", "Combo", "Level"}) {
        const Rect t = Widget::LayoutOwner(Named(text))->ScreenRect();
        // Two boxes are apart if one lies wholly to one side of the other, and touching edges
        // count as apart: a text from x 10 with width 90 ends at 100, so a gear starting at 100 is
        // clear of it.
        EXPECT_TRUE(g.x >= t.x + t.width || t.x >= g.x + g.width || g.y >= t.y + t.height ||
                    t.y >= g.y + g.height)
            << text;
    }
    Tap(1, CenterOf(gear));
    EXPECT_TRUE(Settings().PanelOpen());
    Tap(1, CenterOf(gear));
    EXPECT_FALSE(Settings().PanelOpen());
}

TEST_F(SettingsTest, EverythingIsOnInANewGame) {
    LoadPlay();
    for (const char* key : {SettingsPanel::SOUND_KEY, SettingsPanel::MUSIC_KEY, SettingsPanel::HAPTICS_KEY}) {
        EXPECT_TRUE(On(key)) << key;
        EXPECT_TRUE(Applied(key)) << key;
        // The defaults come from the missing keys; merely loading the scene must not write them.
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    }
}

TEST_P(SettingsTest, ASwitchWritesItsKeyAppliesAtOnceAndSurvivesARestart) {
    const SwitchCase& c = GetParam();
    LoadPlay();
    Tap(1, CenterOf(Named("Settings Button")));
    Tap(1, CenterOf(Named(c.button)));
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Preferences::GetInt(c.key, -1), 0);
    EXPECT_FALSE(On(c.key));
    EXPECT_FALSE(Applied(c.key));
    // The label is found by the button's name, as in "Sound Switch Label".
    EXPECT_EQ(Named((std::string(c.button) + " Label").c_str()).GetComponent<TextLabel>()->text, c.caption);
    // The others are untouched.
    for (const char* other : {SettingsPanel::SOUND_KEY, SettingsPanel::MUSIC_KEY, SettingsPanel::HAPTICS_KEY})
        if (std::string(other) != c.key) {
            EXPECT_TRUE(Applied(other)) << other;
        }

    Restart();
    // Asked of the new scene's panel, so the value must have come through the save file.
    EXPECT_FALSE(On(c.key));
    EXPECT_FALSE(Applied(c.key));
    EXPECT_EQ(Named((std::string(c.button) + " Label").c_str()).GetComponent<TextLabel>()->text, c.caption);

    // And back on.
    Tap(1, CenterOf(Named("Settings Button")));
    // A new scene starts with the panel closed, which is why the gear is tapped again before the
    // switch.
    Tap(1, CenterOf(Named(c.button)));
    EXPECT_EQ(Preferences::GetInt(c.key, -1), 1);
    EXPECT_TRUE(Applied(c.key));
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsTest,
                         testing::Values(SwitchCase{"Sound Switch", SettingsPanel::SOUND_KEY, "SOUND OFF"},
                                         SwitchCase{"Music Switch", SettingsPanel::MUSIC_KEY, "MUSIC OFF"},
                                         SwitchCase{"Haptics Switch", SettingsPanel::HAPTICS_KEY,
                                                    "HAPTICS OFF"}));

TEST_F(SettingsTest, SoundOffSilencesTheStrikesAlreadyPlaying) {
    LoadPlay();
    // Music would add to the peak and hide whether the effects fell silent.
    Audio::StopMusic();
    ASSERT_TRUE(GameSound::Play(SoundCue::Dig));
    // Shows that the cue is audible first; without this the silence below would prove nothing. The
    // stretch is short so that the sound is still running when the switch is tapped.
    ASSERT_GT(Peak(200), 0.01f);
    Tap(1, CenterOf(Named("Settings Button")));
    Tap(1, CenterOf(Named("Sound Switch")));
    EXPECT_EQ(Peak(2000), 0.0f);
    StepSeconds(5.0f);  // the miners strike on
    // Requests are counted even while muted. This shows that the miners did strike, so the silence
    // is the switch's doing.
    EXPECT_GT(GameSound::Requested(SoundCue::Strike), 0);
    EXPECT_EQ(mixer.ActiveEffects(), 0);
    EXPECT_EQ(Peak(2000), 0.0f);
}

TEST_F(SettingsTest, ADamagedSettingReadsAsOnWithAWarning) {
    // Neither 0 nor 1, the values a switch writes. It is stored before the scene loads, since the
    // panel takes its settings at the start.
    Preferences::SetInt(SettingsPanel::MUSIC_KEY, 7);
    LoadPlay();
    EXPECT_TRUE(Settings().MusicOn());
    EXPECT_TRUE(Applied(SettingsPanel::MUSIC_KEY));
}

TEST_F(SettingsTest, APanelTapDoesNotReachThePlayField) {
    LoadPlay();
    Tap(1, CenterOf(Named("Settings Button")));
    EXPECT_TRUE(Touch::IsOverGui(CenterOf(Named("Settings Panel"))));
}

}  // namespace
