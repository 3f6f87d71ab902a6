// Placed in the HUD's reference units (1080 across), in the settings panel's colours and type.
#include "content/WelcomeBackBuilder.h"

#include <string>

#include "content/Design.h"
#include "content/HudBuilder.h"
#include "content/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/WelcomeBackPanel.h"

namespace {
const glm::vec2 CENTRE{0.5f, 0.5f};

}  // namespace

WelcomeBackBuilder::WelcomeBackBuilder(Scene& s, const Design& d, const ContentLibrary& /*lib*/)
    : scene(s), design(d) {}

// Nests the widgets as shade, box, then captions and button, and wires them to a WelcomeBackPanel
// on the root.
WelcomeBackPanel& WelcomeBackBuilder::Build() {
    const auto& p = design.palette;
    GameObject* root = scene.CreateObject("Welcome Back");
    HudBuilder::ScreenCanvas(*root, design, 12);

    // The shade reaches past the safe area's insets to the screen's edges.
    auto* shade = Widgets::Add<Image>(scene, "Welcome Back Shade", root, {});
    shade->Stretch(-400.0f);
    shade->color = Color(0, 0, 0, 0.45f);
    // The shade doubles as the panel object: all the visible parts hang below it, so switching it
    // off hides them together.
    GameObject& panel = *shade->GetGameObject();

    auto* back = Widgets::Add<Image>(scene, "Welcome Back Panel", &panel,
                                     {.anchor = CENTRE, .offset = {0, 80}, .size = {760, 500}});
    // Alpha is forced to 1, so a translucent palette colour can't let the shade show through.
    back->color = Color(p.panel.r, p.panel.g, p.panel.b, 1.0f);
    back->cornerRadius = 36;
    GameObject& box = *back->GetGameObject();
    Widgets::Caption(scene, box, "Welcome Back Title", {0, 170}, {700, 80}, 56, "welcome back", p.accent);

    // Sits on the root rather than on the panel, so hiding the panel does not deactivate the
    // component.
    auto* welcome = root->AddComponent<WelcomeBackPanel>();
    welcome->capSeconds = design.away.capSeconds;
    welcome->rateFactor = design.away.rateFactor;
    welcome->minSeconds = design.away.minSeconds;
    welcome->stampInterval = design.away.stampInterval;
    welcome->panel = &panel;
    // Starts empty. Measured from the box's centre, the amount spans -25 to 85, between the
    // title's lower edge at 130 and the button's top at -95.
    welcome->amountLabel =
        Widgets::Caption(scene, box, "Welcome Back Amount", {0, 30}, {700, 110}, 84, "", p.text);

    auto* collect = Widgets::Add<Image>(scene, "Welcome Back Button", &box,
                                        {.anchor = CENTRE, .offset = {0, -150}, .size = {420, 110}});
    collect->color = p.button;
    collect->cornerRadius = 40;
    Widgets::Caption(scene, *collect->GetGameObject(), "Welcome Back Button Label", {0, 0}, {400, 100}, 48,
                     "COLLECT", p.text);
    auto* button = collect->GetGameObject()->AddComponent<Button>();
    // The component must exist before this line, as the press is bound to that very instance.
    button->OnClick.Subscribe(welcome, &WelcomeBackPanel::Close);
    welcome->closeButton = button;
    // Hidden once built; the root itself stays active.
    panel.SetActive(false);
    return *welcome;
}
