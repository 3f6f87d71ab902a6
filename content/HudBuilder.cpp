// The HUD is one screen-overlay canvas of shape-drawn widgets; its colours and the combo's
// timing come from the design data.
#include "content/HudBuilder.h"

#include <memory>

#include "content/CoinBurst.h"
#include "content/Design.h"
#include "content/Pulse.h"
#include "content/SaveNotice.h"
#include "content/ScaleBump.h"
#include "content/Shapes.h"
#include "content/ViewPointer.h"
#include "content/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Finger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "game/player/PlayerXP.h"
#include "game/ui/BuildButton.h"
#include "game/ui/DigButton.h"
#include "game/ui/LevelUI.h"
#include "game/ui/LootComboUI.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/TaskDescription.h"
#include "game/ui/UpgradeButton.h"

namespace {
// Assembles the HUD under one "HUD" object: helper calls draw boxes and labels, game components
// are attached, and those components are handed pointers to the widgets they drive. Build works
// down from the top bar to the bottom buttons and finishes with the two pointer tabs, using
// BuildShopButtons and BuildPointer for the last parts. Button presses go straight from OnClick to
// a game component's method, so the builder plays no part once it has run. A widget has to exist
// before its pointer is handed over, which fixes much of the order.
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

// Both arguments are held by reference, so the scene and the design data must outlive the builder.
HudBuilder::HudBuilder(Scene& s, const Design& d, const ContentLibrary& /*lib*/) : scene(s), design(d) {}

TextLabel* HudBuilder::Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size, float fontSize, const std::string& text, Color color) {
    // Text boxes and drawn boxes take the same anchor, offset and size, so a label given the
    // numbers of a box lands on top of it. The save notice and the task line rely on this.
    TextLabel* l = Widgets::Text(scene, parent, name, {.anchor = anchor, .offset = offset, .size = size},
                                 fontSize, text, color);
    // The outline grows with the text: size 78 gets about 5.5, size 40 gets 2.8. Dark captions on
    // bright buttons set it back to 0 after the call.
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

// Adds the canvas and its scaler to an object that the caller has already made. It is static, so
// another builder can get the same scaling without owning a HudBuilder; sortOrder decides which
// canvas lies in front, and the HUD itself uses 10.
Canvas& HudBuilder::ScreenCanvas(GameObject& object, const Design& design, int sortOrder) {
    auto* canvas = object.AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenOverlay;
    canvas->sortOrder = sortOrder;
    auto* scaler = object.AddComponent<CanvasScaler>();
    scaler->referenceResolution = {Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
    const auto& fit = design.layout;
    // The side inset is given twice, for the two sides, followed by top and bottom. Keep that
    // order, or the top margin ends up at a side.
    scaler->safeInsets = {fit.safeSide, fit.safeSide, fit.safeTop, fit.safeBottom};
    scaler->insetFromAspect = fit.safeFromAspect;
    return *canvas;
}

// The targets are passed on to the pointer tabs as they come, without a check here. playerXP is
// bound by address to the level-up button, so it has to live as long as that button can be
// pressed.
void HudBuilder::Build(PlayerXP& playerXP, const Targets& targets) {
    const auto& p = design.palette;
    GameObject* hud = scene.CreateObject("HUD");
    ScreenCanvas(*hud, design, 10);

    const glm::vec2 top{0.5f, 1.0f};
    Image* bar = Box(*hud, "Top Bar", top, {0, -118}, {1040, 200}, p.panel, 44);
    // The bar itself takes touches, unlike the decorative boxes further down, which switch this
    // off so that they do not catch a press.
    bar->raycastTarget = true;

    auto* money = hud->AddComponent<MoneyUI>();
    money->countUpSeconds = 0.6f;  // a pay-out counts up in the label
    money->playerDisplayedBalance = Label(*hud, "Balance", top, {90, -78}, {640, 100}, 78, "", p.text);
    // At font size 1 in a 10 by 10 box this label cannot be read. It gives MoneyUI a real label
    // for its per-second text without showing one in the bar.
    TextLabel* perSec = Label(*hud, "Per Second", top, {0, -250}, {10, 10}, 1, "", p.text);
    money->perSecDisplay = perSec;

    TextLabel* combo = Label(*hud, "Combo", top, {90, -168}, {600, 80}, 58, "", p.accent);
    auto* bumpAnim = combo->GetGameObject()->AddComponent<Animator>();
    // The controller carries no movement, just the timing of the "bump" state: 0.25 seconds, then
    // back to idle. The trigger name must stay the same in the controller and in whatever fires
    // it.
    bumpAnim->SetController(BumpController());
    combo->GetGameObject()->AddComponent<ScaleBump>();
    auto* comboUi = combo->GetGameObject()->AddComponent<LootComboUI>();
    comboUi->comboMoney = combo;
    comboUi->comboBuffer = design.hud.comboBuffer;
    // The burst gets both labels, the combo and the balance, so it must be set up after the two
    // exist.
    auto* burst = hud->AddComponent<CoinBurst>();
    burst->combo = combo;
    burst->balance = money->playerDisplayedBalance;
    burst->color = p.accent;

    // Level badge on the left of the bar.
    auto* levelUi = hud->AddComponent<LevelUI>();
    levelUi->levelDisplay = Label(*hud, "Level", top, {-370, -80}, {260, 60}, 42, "Level 1", p.text);
    Box(*hud, "XP Back", top, {-370, -150}, {240, 30}, Color(0, 0, 0, 0.45f), 15)->raycastTarget = false;
    // Same offset and size as the box behind it, so a full bar covers the back exactly. It starts
    // at 0, which leaves the dark back showing until LevelUI has a value.
    Image* fill = Box(*hud, "XP Fill", top, {-370, -150}, {240, 30}, p.xpBar, 15);
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    levelUi->xpFillBar = fill;
    Image* up = Box(*hud, "Level Up Button", top, {-370, -290}, {300, 96}, p.accent, 30);
    auto* upButton = up->GetGameObject()->AddComponent<Button>();
    // The press goes directly to PlayerXP. LevelUI is handed the button's object further down but
    // takes no part in the click.
    upButton->OnClick.Subscribe(&playerXP, &PlayerXP::LevelUp);
    Label(*up->GetGameObject(), "Level Up Label", {0.5f, 0.5f}, {0, 0}, {290, 90}, 40, "LEVEL UP!",
          Color(0.3f, 0.15f, 0, 1))
        ->outlineWidth = 0;
    auto* pulse = up->GetGameObject()->AddComponent<Pulse>();
    pulse->amount = 0.05f;
    levelUi->levelUpButton = up->GetGameObject();

    // The task line under the bar, on the right.
    Box(*hud, "Task Back", top, {330, -262}, {380, 64}, p.panel, 32)->raycastTarget = false;
    // TaskDescription sits on the label's own object and is given no pointer, so the two must stay
    // together.
    TextLabel* task = Label(*hud, "Task", top, {330, -262}, {370, 60}, 36, "", p.text);
    task->GetGameObject()->AddComponent<TaskDescription>();

    // Across the screen under the bar, only while progress cannot be saved.
    Image* noticeBack =
        Box(*hud, "Save Notice Back", top, {0, -410}, {1040, 110}, Color(0.55f, 0.05f, 0.05f, 0), 24);
    // The back starts with alpha 0 and the text empty, so the notice is invisible at first. It
    // still covers a strip 1040 wide, and with touches left on it that unseen strip could catch
    // them.
    noticeBack->raycastTarget = false;
    TextLabel* noticeText = Label(*hud, "Save Notice", top, {0, -410}, {1000, 100}, 34, "", p.text);
    noticeText->wrap = true;
    auto* notice = hud->AddComponent<SaveNotice>();
    notice->label = noticeText;
    notice->background = noticeBack;

    // The dig button at the bottom left, the shop's button at the bottom right.
    Image* digImage =
        Box(*hud, "Dig Button", {0.5f, 0.0f}, {-262, 150}, {500, 150}, Color::FromHex("#f3722c"), 44);
    // The click handler and the captions all hang on the button's object, so switching that one
    // object off or on takes the whole dig button with it.
    GameObject* digObject = digImage->GetGameObject();
    auto* digButton = digObject->AddComponent<Button>();
    auto* dig = digObject->AddComponent<DigButton>();
    digButton->OnClick.Subscribe(dig, &DigButton::DigFurther);
    Label(*digObject, "Dig Label", {0.5f, 0.5f}, {0, 32}, {480, 64}, 46, "DIG DEEPER", p.text);
    Label(*digObject, "Price Text", {0.5f, 0.5f}, {0, -32}, {480, 64}, 44, "", p.text);
    // Hidden once it is complete; nothing in this builder shows it again, so that is left to the
    // game code.
    digObject->SetActive(false);
    BuildShopButtons(*hud);

    // The flag tells the pointer on which side its target lies: true for the shop above, false for
    // the mine below. The mine tab sits 300 up from the bottom edge to clear the row of buttons at
    // 150.
    BuildPointer(*hud, "Shop Pointer", "\u25B2 SHOP", targets.shop, true, top, {0, -262});
    BuildPointer(*hud, "Mine Pointer", "\u25BC MINE", targets.tray, false, {0.5f, 0.0f}, {0, 300});
}

// Makes two buttons in the same rectangle, upgrade and build, so one of them has to be hidden for
// the other to be usable. With 500 wide buttons at -262 and 262, a gap of 24 remains between this
// pair and the dig button.
void HudBuilder::BuildShopButtons(GameObject& hud) {
    const auto& p = design.palette;
    const glm::vec2 bottom{0.5f, 0.0f};
    // Upgrade: one upgrade of the top shopkeeper per press, repeating while held, with that
    // shopkeeper's experience along its top edge.
    Image* upImage = Box(hud, "Upgrade Button", bottom, {262, 150}, {500, 150}, p.button, 44);
    GameObject* upObject = upImage->GetGameObject();
    auto* upButton = upObject->AddComponent<Button>();
    auto* hold = upObject->AddComponent<Selectable>();
    // A finger that slides off the button stops holding it.
    hold->keepWhenFingerLeaves = false;
    auto* upgrade = upObject->AddComponent<UpgradeButton>();
    // A tap and a hold are separate paths: OnClick buys through UpgradeShopkeeper, while the
    // selection event calls UpgradeButtonSpam. The lambda is there to drop the Finger argument,
    // which the method does not take.
    upButton->OnClick.Subscribe(upgrade, &UpgradeButton::UpgradeShopkeeper);
    hold->OnSelectedFinger.Subscribe(upgrade, [upgrade](Finger&) { upgrade->UpgradeButtonSpam(); });
    Box(*upObject, "XP Back", {0.5f, 1.0f}, {0, -20}, {420, 18}, Color(0, 0, 0, 0.4f), 9)->raycastTarget =
        false;
    // Anchored to the button's top edge and laid 20 below it, over the dark back of the same size.
    Image* xp = Box(*upObject, "Shop XP Fill", {0.5f, 1.0f}, {0, -20}, {420, 18}, p.xpBar, 9);
    xp->fillAmount = 0;
    xp->raycastTarget = false;
    upgrade->currentShopkeeperXPfillImage = xp;
    Label(*upObject, "Upgrade Label", {0.5f, 0.5f}, {0, 18}, {480, 56}, 40, "UPGRADE SHOP", p.text);
    upgrade->priceText = Label(*upObject, "Price Text", {0.5f, 0.5f}, {0, -38}, {480, 60}, 44, "", p.text);

    // Build: the next floor; in its maximum state the complete building's marker covers it.
    Image* buildImage =
        Box(hud, "Build Button", bottom, {262, 150}, {500, 150}, Color::FromHex("#277da1"), 44);
    GameObject* buildObject = buildImage->GetGameObject();
    auto* buildButton = buildObject->AddComponent<Button>();
    auto* build = buildObject->AddComponent<BuildButton>();
    buildButton->OnClick.Subscribe(build, &BuildButton::BuildFloor);
    Label(*buildObject, "Build Label", {0.5f, 0.5f}, {0, 30}, {480, 60}, 42, "BUILD FLOOR", p.text);
    build->priceText = Label(*buildObject, "Price Text", {0.5f, 0.5f}, {0, -34}, {480, 60}, 44, "", p.text);
    // The build button needs to know the upgrade button that shares its place, which is why the
    // upgrade button is made first.
    build->upgradeButton = upgrade;
    Image* marker =
        Box(*buildObject, "Max Marker", {0.5f, 0.5f}, {0, 0}, {500, 150}, Shapes::Shade(p.accent, 0.9f), 44);
    // The marker is as large as the button beneath it, so with touches left on it would take the
    // presses meant for that button.
    marker->raycastTarget = false;
    Label(*marker->GetGameObject(), "Max Label", {0.5f, 0.5f}, {0, 20}, {480, 56}, 40, "BUILDING",
          Color(0.3f, 0.15f, 0, 1))
        ->outlineWidth = 0;
    Label(*marker->GetGameObject(), "Max Label 2", {0.5f, 0.5f}, {0, -30}, {480, 56}, 40, "COMPLETE!",
          Color(0.3f, 0.15f, 0, 1))
        ->outlineWidth = 0;
    // Switched off after its two captions are attached, so they appear and vanish with it as one
    // piece through maxButton.
    marker->GetGameObject()->SetActive(false);
    build->maxButton = marker->GetGameObject();
}

// Called twice on the same object, so the HUD carries two ViewPointer components, each tied to its
// own tab. The tab starts hidden and is handed over last; a press on it glides the view to the
// target.
void HudBuilder::BuildPointer(GameObject& hud, const std::string& name, const std::string& text,
                              Transform* target, bool above, glm::vec2 anchor, glm::vec2 offset) {
    // On the canvas itself, which stays active while the tab comes and goes.
    auto* pointer = hud.AddComponent<ViewPointer>();
    pointer->target = target;
    pointer->above = above;
    Image* tab = Box(hud, name, anchor, offset, {260, 70}, Color(1, 1, 1, 0.92f), 35);
    auto* button = tab->GetGameObject()->AddComponent<Button>();
    button->OnClick.Subscribe(pointer, &ViewPointer::GlideToTarget);
    Label(*tab->GetGameObject(), name + " Label", {0.5f, 0.5f}, {0, 0}, {250, 64}, 36, text,
          Color::FromHex("#1d3557"))
        ->outlineWidth = 0;
    tab->GetGameObject()->AddComponent<Pulse>()->amount = 0.04f;
    tab->GetGameObject()->SetActive(false);
    pointer->tab = tab->GetGameObject();
}
