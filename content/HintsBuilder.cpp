// Shape-drawn hints; their timing comes from the design data.
#include "content/HintsBuilder.h"

#include "content/Design.h"
#include "content/HudBuilder.h"
#include "content/PlaySceneLayout.h"
#include "content/Pulse.h"
#include "content/Shapes.h"
#include "content/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/hints/FeverHint.h"
#include "game/hints/LevelUpHint.h"
#include "game/hints/PurchaseMarker.h"
#include "game/hints/SweepHand.h"
#include "game/hints/SweepHint.h"

HintsBuilder::HintsBuilder(Scene& s, const Design& d, const ContentLibrary& /*lib*/) : scene(s), design(d) {}

TextLabel* HintsBuilder::Label(GameObject& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size, float fontSize, const std::string& text,
                               Color color) {
    TextLabel* l = Widgets::Text(scene, parent, name, {.anchor = anchor, .offset = offset, .size = size},
                                 fontSize, text, color);
    l->outlineWidth = fontSize * 0.08f;
    l->outlineColor = Color(0, 0, 0, 0.7f);
    l->raycastTarget = false;
    return l;
}

void HintsBuilder::Build(const Targets& targets) {
    const auto& p = design.palette;
    GameObject* hints = scene.CreateObject("Hints");
    HudBuilder::ScreenCanvas(*hints, design, 11);

    BuildHand(*hints, targets.tray);

    // Over the middle of the play field, where a double tap counts: above the tray and its hand.
    TextLabel* fever = Label(*hints, "Fever Hint", {0.5f, 0.5f}, {0, -120}, {900, 90}, 64,
                             "Double tap for a fever!", p.fever);
    fever->GetGameObject()->AddComponent<Pulse>()->amount = 0.06f;
    auto* feverHint = hints->AddComponent<FeverHint>();
    feverHint->showAfter = design.hints.feverAfter;
    feverHint->visual = fever->GetGameObject();

    // Under the level-up button, which sits at the left of the top bar.
    TextLabel* level = Label(*hints, "Level Up Hint", {0.5f, 1.0f}, {-330, -400}, {420, 110}, 36,
                             "Level up to earn XP again!", p.accent);
    level->wrap = true;
    auto* levelHint = hints->AddComponent<LevelUpHint>();
    levelHint->levelUpButton = targets.levelUpButton;
    levelHint->visual = level->GetGameObject();

    BuildMarker(*hints);
}

void HintsBuilder::BuildHand(GameObject& hints, Transform* tray) {
    using namespace PlaySceneLayout;
    // Under the tray's floor, so it follows the tray down as layers are dug; in front of the
    // pieces and the miners' panels.
    GameObject& anchor = tray ? Shapes::Group(*tray->GetGameObject(), "Sweep Hint", {0, 0.2f, Z_PANEL - 1.0f})
                              : Shapes::Group(hints, "Sweep Hint", {0, 0, 0});
    GameObject& hand = Shapes::Group(anchor, "Sweep Hand", {0, 0, 0});
    const Color skin = Color::FromHex("#ffd9b3");
    const Color line = Color(0.25f, 0.15f, 0.1f, 1);
    // A pointing hand: the finger up from a fist, its tip where the sweep touches.
    Shapes::Circle(hand, "Touch Ring", {0, 0.55f, 0.02f}, 0.32f, Color::White().WithAlpha(0.35f));
    Shapes::Rounded(hand, "Finger Edge", {0, 0.05f, 0.01f}, {0.34f, 1.1f}, 0.17f, line);
    Shapes::Rounded(hand, "Finger", {0, 0.05f, 0}, {0.26f, 1.02f}, 0.13f, skin);
    Shapes::Rounded(hand, "Fist Edge", {0.1f, -0.55f, 0.01f}, {0.9f, 0.8f}, 0.25f, line);
    Shapes::Rounded(hand, "Fist", {0.1f, -0.55f, 0}, {0.82f, 0.72f}, 0.22f, skin);
    Shapes::Rounded(hand, "Thumb", {-0.28f, -0.45f, -0.01f}, {0.26f, 0.5f}, 0.13f,
                    Shapes::Shade(skin, 0.92f));
    Shapes::Rounded(hand, "Cuff", {0.1f, -1.05f, 0}, {0.9f, 0.3f}, 0.08f, design.palette.button);
    auto* slide = hand.AddComponent<SweepHand>();
    slide->halfWidth = WALL_X * 0.6f;

    auto* hint = hints.AddComponent<SweepHint>();
    hint->visual = &anchor;
}

void HintsBuilder::BuildMarker(GameObject& canvas) {
    auto* marker = canvas.AddComponent<PurchaseMarker>();
    // At the right, clear of the shop and mine tabs in the middle and the level badge on the left.
    auto* tab = Widgets::Add<Image>(
        scene, "Purchase Marker", &canvas,
        {.anchor = {0.5f, 0.0f}, .offset = {400, marker->bottomOffset}, .size = {180, 90}});
    tab->color = Color(1, 1, 1, 0.92f);
    tab->cornerRadius = 45;
    auto* button = tab->GetGameObject()->AddComponent<Button>();
    button->OnClick.Subscribe(marker, &PurchaseMarker::GlideToTarget);
    TextLabel* arrow = Label(*tab->GetGameObject(), "Purchase Marker Label", {0.5f, 0.5f}, {0, 0}, {170, 84},
                             46, PurchaseMarker::DOWN_TEXT, Color::FromHex("#1d3557"));
    arrow->outlineWidth = 0;
    tab->GetGameObject()->AddComponent<Pulse>()->amount = 0.05f;
    marker->tab = tab;
    marker->label = arrow;
}
