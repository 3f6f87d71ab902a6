// The settings corner of the play scene: a gear button in the top bar's right end and the
// small panel it opens, with the sound, music and haptics switches, on a canvas of their own in
// front of the HUD.
#pragma once
#include <glm/glm.hpp>
#include <string>

class ContentLibrary;
class GameObject;
class Image;
class Scene;
class SettingsPanel;
class TextLabel;
struct Design;

class SettingsBuilder {
public:
    SettingsBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    // The "Settings" canvas; its SettingsPanel has read and applied the stored settings.
    SettingsPanel& Build();

private:
    // A pressable rounded box with a caption; returns the caption.
    TextLabel* Switch(GameObject& parent, const std::string& name, glm::vec2 offset, SettingsPanel& settings,
                      void (SettingsPanel::*toggle)());

    Scene& scene;
    const Design& design;
};
