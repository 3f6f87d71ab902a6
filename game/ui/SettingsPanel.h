// The player's settings behind the HUD's gear button: sound effects, music and haptics, each on
// or off. Each is saved under its own key the moment it changes and applied at once (the
// mixer's buses, the haptics switch); all are on until the player turns them off.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class TextLabel;

class SettingsPanel : public Component {
public:
    // 1 on, 0 off; absent is on. Apart from the game's own keys by their prefix.
    static constexpr const char* SOUND_KEY = "SETTINGS_SOUND";
    static constexpr const char* MUSIC_KEY = "SETTINGS_MUSIC";
    static constexpr const char* HAPTICS_KEY = "SETTINGS_HAPTICS";

    // The panel shown and hidden by the gear; the switches' captions.
    Ref<GameObject> panel;
    Ref<TextLabel> soundLabel;
    Ref<TextLabel> musicLabel;
    Ref<TextLabel> hapticsLabel;

    // At creation: reads the stored settings and applies them before anything plays; the
    // panel starts closed.
    void Awake() override;

    void TogglePanel();
    void ToggleSound();
    void ToggleMusic();
    void ToggleHaptics();

    [[nodiscard]] bool SoundOn() const { return sound; }
    [[nodiscard]] bool MusicOn() const { return music; }
    [[nodiscard]] bool HapticsOn() const { return haptics; }
    [[nodiscard]] bool PanelOpen() const;

    // A stored setting: 0 is off, 1 or absent is on; anything else is on, with a warning.
    [[nodiscard]] static bool ReadSetting(const std::string& key);

private:
    void Apply();
    void Draw();

    bool sound = true;
    bool music = true;
    bool haptics = true;
};
