// The HUD is one screen-overlay canvas of shape-drawn widgets; its colours and the combo's
// timing come from the design data.
#include "content/HudBuilder.h"

#include <memory>

#include "content/Design.h"
#include "content/Pulse.h"
#include "content/ScaleBump.h"
#include "content/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/PlayerXP.h"
#include "game/ui/DigButton.h"
#include "game/ui/LevelUI.h"
#include "game/ui/LootComboUI.h"
#include "game/ui/MoneyUI.h"

namespace {
std::shared_ptr<const AnimatorController> BumpController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("bump");
    c->AddState({.name = "Idle", .clip = {.length = 1.0f, .loop = true}});
    c->AddState({.name = "Bump", .clip = {.length = 0.25f, .loop = false}});
    c->AddTransition({.to = "Bump", .conditions = {{AnimatorConditionMode::If, "bump"}}});
    c->AddTransition({.from = "Bump", .to = "Idle", .hasExitTime = true});
    return c;
}
}  // namespace

HudBuilder::HudBuilder(Scene& s, const Design& d, const ContentLibrary& /*lib*/) : scene(s), design(d) {}

TextLabel* HudBuilder::Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size, float fontSize, const std::string& text, Color color) {
    auto* l =
        Widgets::Add<TextLabel>(scene, name, &parent, {.anchor = anchor, .offset = offset, .size = size});
    l->fontSize = fontSize;
    l->text = text;
    l->color = color;
    l->bold = true;
    l->outlineWidth = fontSize * 0.07f;
    l->outlineColor = Color(0, 0, 0, 0.6f);
    return l;
}

Image* HudBuilder::Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, Color color, float radius) {
    auto* img = Widgets::Add<Image>(scene, name, &parent, {.anchor = anchor, .offset = offset, .size = size});
    img->color = color;
    img->cornerRadius = radius;
    return img;
}

void HudBuilder::Build(PlayerXP& playerXP) {
    const auto& p = design.palette;
    GameObject* hud = scene.CreateObject("HUD");
    auto* canvas = hud->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenOverlay;
    canvas->sortOrder = 10;

    const glm::vec2 top{0.5f, 1.0f};
    Image* bar = Box(*hud, "Top Bar", top, {0, -118}, {1040, 200}, p.panel, 44);
    bar->raycastTarget = true;

    auto* money = hud->AddComponent<MoneyUI>();
    money->playerDisplayedBalance = Label(*hud, "Balance", top, {90, -78}, {640, 100}, 78, "", p.text);
    TextLabel* perSec = Label(*hud, "Per Second", top, {0, -250}, {10, 10}, 1, "", p.text);
    money->perSecDisplay = perSec;

    TextLabel* combo = Label(*hud, "Combo", top, {90, -168}, {600, 80}, 58, "", p.accent);
    auto* bumpAnim = combo->GetGameObject()->AddComponent<Animator>();
    bumpAnim->SetController(BumpController());
    combo->GetGameObject()->AddComponent<ScaleBump>();
    auto* comboUi = combo->GetGameObject()->AddComponent<LootComboUI>();
    comboUi->comboMoney = combo;
    comboUi->comboBuffer = design.hud.comboBuffer;

    // Level badge on the left of the bar.
    auto* levelUi = hud->AddComponent<LevelUI>();
    levelUi->levelDisplay = Label(*hud, "Level", top, {-370, -80}, {260, 60}, 42, "Level 1", p.text);
    Box(*hud, "XP Back", top, {-370, -150}, {240, 30}, Color(0, 0, 0, 0.45f), 15)->raycastTarget = false;
    Image* fill = Box(*hud, "XP Fill", top, {-370, -150}, {240, 30}, p.xpBar, 15);
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    levelUi->xpFillBar = fill;
    Image* up = Box(*hud, "Level Up Button", top, {-370, -290}, {300, 96}, p.accent, 30);
    auto* upButton = up->GetGameObject()->AddComponent<Button>();
    upButton->OnClick.Subscribe(&playerXP, &PlayerXP::LevelUp);
    Label(*up->GetGameObject(), "Level Up Label", {0.5f, 0.5f}, {0, 0}, {290, 90}, 40, "LEVEL UP!",
          Color(0.3f, 0.15f, 0, 1))
        ->outlineWidth = 0;
    auto* pulse = up->GetGameObject()->AddComponent<Pulse>();
    pulse->amount = 0.05f;
    levelUi->levelUpButton = up->GetGameObject();

    // The dig button at the bottom.
    Image* digImage =
        Box(*hud, "Dig Button", {0.5f, 0.0f}, {0, 170}, {620, 170}, Color::FromHex("#f3722c"), 48);
    GameObject* digObject = digImage->GetGameObject();
    auto* digButton = digObject->AddComponent<Button>();
    auto* dig = digObject->AddComponent<DigButton>();
    digButton->OnClick.Subscribe(dig, &DigButton::DigFurther);
    Label(*digObject, "Dig Label", {0.5f, 0.5f}, {0, 34}, {600, 70}, 50, "DIG DEEPER", p.text);
    Label(*digObject, "Price Text", {0.5f, 0.5f}, {0, -36}, {600, 70}, 48, "", p.text);
    digObject->SetActive(false);
}
