// Builds the HUD test scene: world backdrop, player object and the three HUD counters.
#include "content/HudTestScene.h"

#include "content/Design.h"
#include "content/Shapes.h"
#include "content/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"
#include "game/ui/LevelUI.h"
#include "game/ui/LootComboUI.h"
#include "game/ui/MoneyUI.h"

namespace {

// Builds a self-contained scene that shows the counters against live player components instead of
// mock values. Build creates the camera, the ground, the player and the canvas inside one batch,
// then wires MoneyUI, LootComboUI and LevelUI to the labels and bars they write to. The player's
// components come before the widgets because the level-up button binds to the PlayerXP made there.
// The ring at the combo's world anchor is added after the batch has ended, and the caller receives
// the finished scene.
TextLabel* Label(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 offset,
                 glm::vec2 size, float fontSize, Color color, HAlign align) {
    // The anchor fills the first two fields of the placement. HudBuilder's helpers name just
    // anchor, offset and size and leave that second field at its default, so check offsets before
    // copying them from one to the other.
    auto* label = Widgets::Add<TextLabel>(scene, name, parent, {anchor, anchor, offset, size});
    label->fontSize = fontSize;
    label->color = color;
    label->hAlign = align;
    label->bold = true;
    label->outlineWidth = 3.0f;
    return label;
}

// The box counterpart of Label, with the same doubled anchor, so a panel and a label with equal
// numbers cover the same area.
Image* Panel(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 offset,
             glm::vec2 size, Color color, float radius) {
    auto* image = Widgets::Add<Image>(scene, name, parent, {anchor, anchor, offset, size});
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

// A bump restarts a short non-looping state; the label itself does not move.
std::shared_ptr<const AnimatorController> ComboController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("bump");
    c->AddState({.name = "Idle", .clip = {.length = 1.0f, .loop = true}});
    // A little shorter than the 0.25 seconds in the HUD proper, so timing seen here is not exactly
    // that of the play scene.
    c->AddState({.name = "Bump", .clip = {.length = 0.2f, .loop = false}});
    c->AddTransition({.to = "Bump", .conditions = {{AnimatorConditionMode::If, "bump"}}});
    c->AddTransition({.from = "Bump", .to = "Idle", .hasExitTime = true});
    return c;
}

}  // namespace

// The caller owns the returned scene, and everything created here lives in it. The design data is
// read during the call and not kept, apart from values assigned to the components.
std::unique_ptr<Scene> HudTestScene::Build(const Design& design) {
    auto scene = std::make_unique<Scene>("HudTestScene");
    Scene& s = *scene;
    const Design::Palette& palette = design.palette;
    // Declared outside the block because the combo counter is created inside the batch but asked
    // for its world anchor after the batch has closed.
    LootComboUI* combo = nullptr;
    {
        // The batch lasts until the closing brace of this block. Every field below is set within
        // it, so moving a setup line past the brace would leave that component without its value
        // when the batch ends.
        Scene::Batch batch(s);

        GameObject* cameraObject = s.CreateObject("Main Camera");
        cameraObject->tag = Camera::MAIN_CAMERA_TAG;
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = palette.sky;

        GameObject* world = s.CreateObject("World");
        // Shapes are placed by their centre: the grass spans -1.4 to -1.0 and the earth -5.4 to
        // -1.4, so the two meet without a gap.
        Shapes::Rect(*world, "Grass", {0.0f, -1.2f, 1.0f}, {12.0f, 0.4f}, palette.grass);
        Shapes::Rect(*world, "Earth", {0.0f, -3.4f, 1.0f}, {12.0f, 4.0f}, palette.earth);

        GameObject* playerObject = s.CreateObject(PLAYER);
        auto* xp = playerObject->AddComponent<PlayerXP>();
        // The curve and the starting money are filled in before Player is added, so the two parts
        // it stands beside already hold the design values.
        xp->xpRequiredEq = design.player.xpRequired;
        auto* money = playerObject->AddComponent<PlayerMoney>();
        money->startingMoneh = design.player.startingMoney;
        playerObject->AddComponent<Player>();

        GameObject* canvasObject = s.CreateObject("HUD Canvas");
        // A plain canvas with default settings; the scaler and insets of HudBuilder::ScreenCanvas
        // are not applied here.
        canvasObject->AddComponent<Canvas>();

        Image* topBar = Panel(s, "Top Bar", canvasObject, {0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, 200.0f},
                              palette.panel, 0.0f);
        GameObject* bar = topBar->GetGameObject();

        // A child of the bar, so its anchor is the middle of the bar's left edge and not a point
        // of the screen. MoneyUI then sits on this label's object.
        TextLabel* balance = Label(s, BALANCE, bar, {0.0f, 0.5f}, {40.0f, 0.0f}, {560.0f, 120.0f}, 72.0f,
                                   palette.text, HAlign::Left);
        auto* moneyUi = balance->GetGameObject()->AddComponent<MoneyUI>();
        moneyUi->playerDisplayedBalance = balance;
        moneyUi->perSecDisplay = Label(s, "Per Second Text", bar, {0.0f, 0.0f}, {40.0f, 8.0f},
                                       {560.0f, 50.0f}, 36.0f, palette.text, HAlign::Left);
        // Cleared so that no placeholder text shows before MoneyUI writes a rate.
        moneyUi->perSecDisplay->text = "";

        // Parented to the canvas and placed 220 down from its top, which is past the 200 high bar.
        TextLabel* comboLabel = Label(s, COMBO, canvasObject, {0.0f, 1.0f}, {40.0f, -220.0f},
                                      {520.0f, 100.0f}, 64.0f, palette.accent, HAlign::Left);
        comboLabel->text = "";
        comboLabel->GetGameObject()->AddComponent<Animator>()->SetController(ComboController());
        combo = comboLabel->GetGameObject()->AddComponent<LootComboUI>();
        combo->comboMoney = comboLabel;
        combo->comboBuffer = design.hud.comboBuffer;

        Image* levelBack = Panel(s, "Level Bar", bar, {1.0f, 0.5f}, {-40.0f, 0.0f}, {420.0f, 150.0f},
                                 Shapes::Shade(palette.panel, 0.8f), 20.0f);
        GameObject* back = levelBack->GetGameObject();
        // Added early but filled in at the end of the batch, because the button it points to is
        // made last.
        auto* levelUi = back->AddComponent<LevelUI>();
        TextLabel* level = Label(s, LEVEL, back, {0.5f, 1.0f}, {0.0f, -10.0f}, {400.0f, 70.0f}, 52.0f,
                                 palette.text, HAlign::Center);
        Image* xpBack = Panel(s, "XP Back", back, {0.5f, 0.0f}, {0.0f, 20.0f}, {380.0f, 44.0f},
                              Shapes::Shade(palette.panel, 0.5f), 12.0f);
        GameObject* fillObject = s.CreateObject(XP_FILL, xpBack->GetGameObject());
        // Made without Panel because it takes its size from its parent. With a margin of 4, the
        // 380 by 44 back leaves a 372 by 36 fill, and the radius drops from 12 to 8 by the same
        // amount, which keeps the corners parallel.
        auto* fill = fillObject->AddComponent<Image>();
        fill->Stretch(4.0f);
        fill->color = palette.xpBar;
        fill->cornerRadius = 8.0f;
        fill->fillAmount = 0.0f;

        Image* buttonImage = Panel(s, LEVEL_UP_BUTTON, canvasObject, {1.0f, 1.0f}, {-40.0f, -220.0f},
                                   {380.0f, 110.0f}, palette.button, 24.0f);
        GameObject* buttonObject = buttonImage->GetGameObject();
        auto* button = buttonObject->AddComponent<Button>();
        button->OnClick.Subscribe(xp, &PlayerXP::LevelUp);
        TextLabel* buttonText = Label(s, "Level Up Text", buttonObject, {0.5f, 0.5f}, {0.0f, 0.0f},
                                      {360.0f, 100.0f}, 52.0f, palette.text, HAlign::Center);
        buttonText->text = "LEVEL UP!";
        // The caption covers nearly the whole button, so it must let touches through to the image
        // that carries the Button.
        buttonText->raycastTarget = false;

        levelUi->levelDisplay = level;
        levelUi->xpFillBar = fill;
        levelUi->levelUpButton = buttonObject;
    }
    // Where flying loot ends: a small ring on the combo counter's world anchor.
    if (Transform* anchor = combo->WorldAnchor())
        Shapes::Ring(*anchor->GetGameObject(), "Loot Target", {0.0f, 0.0f, 0.0f}, 0.18f, 0.05f,
                     palette.accent);
    // If the combo counter has no world anchor the ring is left out, and the scene is still
    // returned complete.
    return scene;
}
