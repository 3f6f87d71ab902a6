// Placed in the HUD's reference units: the top bar is 1040 wide and 200 high, its balance and
// combo texts end 110 units short of its right end, which leaves the gear its corner.
#include "content/SettingsBuilder.h"

#include "content/Design.h"
#include "content/HudBuilder.h"
#include "content/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/SettingsPanel.h"

namespace {
const glm::vec2 TOP{0.5f, 1.0f};
const glm::vec2 CENTRE{0.5f, 0.5f};

}  // namespace

SettingsBuilder::SettingsBuilder(Scene& s, const Design& d, const ContentLibrary& /*lib*/)
    : scene(s), design(d) {}

// Makes one tappable row and returns its caption, which starts empty; the caller hands it to the
// settings panel. The member pointer decides which setting a tap toggles, so the three rows share
// this code.
TextLabel* SettingsBuilder::Switch(GameObject& parent, const std::string& name, glm::vec2 offset,
                                   SettingsPanel& settings, void (SettingsPanel::*toggle)()) {
    auto* box =
        Widgets::Add<Image>(scene, name, &parent, {.anchor = CENTRE, .offset = offset, .size = {380, 78}});
    box->color = design.palette.button;
    box->cornerRadius = 30;
    auto* button = box->GetGameObject()->AddComponent<Button>();
    button->OnClick.Subscribe(&settings, toggle);
    return Widgets::Caption(scene, *box->GetGameObject(), name + " Label", {0, 0}, {370, 70}, 38, "",
                            design.palette.text);
}

SettingsPanel& SettingsBuilder::Build() {
    const auto& p = design.palette;
    GameObject* root = scene.CreateObject("Settings");
    HudBuilder::ScreenCanvas(*root, design, 11);

    // Spans 424 to 508 from the middle, so it fits between the texts' end at 410 and the bar's end
    // at 520.
    auto* gear = Widgets::Add<Image>(scene, "Settings Button", root,
                                     {.anchor = TOP, .offset = {466, -64}, .size = {84, 84}});
    gear->color = Color(0, 0, 0, 0.3f);
    gear->cornerRadius = 42;
    // The caption covers the gear's middle, so it must not catch the taps meant for the button
    // beneath.
    Widgets::Caption(scene, *gear->GetGameObject(), "Settings Gear", {0, 2}, {80, 80}, 60, "\u2699", p.text)
        ->raycastTarget = false;

    // Under the bar's right end, over the task line while open.
    auto* back = Widgets::Add<Image>(scene, "Settings Panel", root,
                                     {.anchor = TOP, .offset = {290, -410}, .size = {460, 380}});
    // Full opacity replaces the palette's own alpha, so the task line doesn't show through.
    back->color = Color(p.panel.r, p.panel.g, p.panel.b, 1.0f);
    back->cornerRadius = 36;
    GameObject& panel = *back->GetGameObject();
    Widgets::Caption(scene, panel, "Settings Title", {0, 140}, {420, 60}, 40, "SETTINGS", p.accent);

    // Sits on the root, not on the panel it opens and closes, so it stays active while the panel
    // is hidden.
    auto* settings = root->AddComponent<SettingsPanel>();
    settings->panel = &panel;
    // Rows lie 95 units apart and are 78 high, leaving gaps of 17; a fourth below would need a
    // taller panel.
    settings->soundLabel = Switch(panel, "Sound Switch", {0, 55}, *settings, &SettingsPanel::ToggleSound);
    settings->musicLabel = Switch(panel, "Music Switch", {0, -40}, *settings, &SettingsPanel::ToggleMusic);
    settings->hapticsLabel =
        Switch(panel, "Haptics Switch", {0, -135}, *settings, &SettingsPanel::ToggleHaptics);
    gear->GetGameObject()->AddComponent<Button>()->OnClick.Subscribe(settings, &SettingsPanel::TogglePanel);
    // Starts closed. The gear is the panel's sibling, not its child, so it stays visible to open
    // it.
    panel.SetActive(false);
    return *settings;
}
