/*
 * Keeps three on/off flags and carries them to the stored preferences, the audio and haptics
 * engine and the captions. Awake loads the flags, and each toggle flips one and stores it; both
 * then run Apply and Draw, which push out all three flags and never read the preferences.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/TextLabel.h"

namespace {
void Caption(const Ref<TextLabel>& label, const char* name, bool on) {
    if (TextLabel* l = label.Get()) l->text = std::string(name) + (on ? " ON" : " OFF");
}
}  // namespace

bool SettingsPanel::ReadSetting(const std::string& key) {
    // The default of 1 makes a key that was never stored read as on.
    const int stored = Preferences::GetInt(key, 1);
    if (stored == 0 || stored == 1) return stored == 1;
    Log::Warning(key + " holds " + std::to_string(stored) + ", not 0 or 1; using 1");
    return true;
}

void SettingsPanel::Awake() {
    sound = ReadSetting(SOUND_KEY);
    music = ReadSetting(MUSIC_KEY);
    haptics = ReadSetting(HAPTICS_KEY);
    Apply();
    Draw();
    if (GameObject* p = panel.Get()) p->SetActive(false);
}

bool SettingsPanel::PanelOpen() const {
    const GameObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void SettingsPanel::TogglePanel() {
    // Works from the panel's own active flag, so an inactive parent does not change which way it
    // flips.
    if (GameObject* p = panel.Get()) p->SetActive(!p->ActiveSelf());
}

void SettingsPanel::ToggleSound() {
    sound = !sound;
    Preferences::SetInt(SOUND_KEY, sound ? 1 : 0);
    Apply();
    Draw();
}

void SettingsPanel::ToggleMusic() {
    music = !music;
    Preferences::SetInt(MUSIC_KEY, music ? 1 : 0);
    Apply();
    Draw();
}

void SettingsPanel::ToggleHaptics() {
    haptics = !haptics;
    Preferences::SetInt(HAPTICS_KEY, haptics ? 1 : 0);
    Apply();
    Draw();
}

void SettingsPanel::Apply() {
    // The buses take a mute flag, so sound and music are inverted; haptics takes an enable flag
    // and is passed as it is.
    Audio::SetMuted(Mixer::Bus::Effects, !sound);
    Audio::SetMuted(Mixer::Bus::Music, !music);
    Haptics::SetEnabled(haptics);
}

void SettingsPanel::Draw() {
    Caption(soundLabel, "SOUND", sound);
    Caption(musicLabel, "MUSIC", music);
    Caption(hapticsLabel, "HAPTICS", haptics);
}
