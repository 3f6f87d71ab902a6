// The player object and the three HUD counters, wired as a play scene wires them: an overlay
// canvas with the balance label, the combo label (with a "bump" animator) and the level bar
// (label, fill image, level-up button bound to PlayerXP::LevelUp), and a main camera.
// Built in one batch, so Player restores its state once every field is set.
#pragma once
#include <memory>
#include <string>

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

// Assembles a player, an overlay HUD and a camera in the scene it is given, and keeps raw pointers
// so tests can drive components and read what they draw. The player components come first because
// the level-up button binds to the experience component, and each counter gets its label once that
// label exists. All of it happens in the constructor, inside one batch. The scene holds the
// objects, so the pointers are usable only while that scene lives, and the rig must stay at one
// address because an animator callback captures it.
struct HudRig {
    using Curve = Marrowfen::Tools::MoreMaths::IncrementalEquation;

    // Thresholds 10, 20, 30, ... : level L needs 10 (L + 1).
    static Curve TenPerLevel() { return Curve(10.0, 2000.0, Curve::GraphType::Linear); }

    // Each entry into the "Bump" state raises the clip event BUMP_EVENT once.
    static constexpr const char* BUMP_EVENT = "AnimEvent_Bumped";
    // Makes a new controller per call. Bump has no transition out of its own, and its trigger name
    // must match the one in the condition below.
    static std::shared_ptr<const AnimatorController> BumpController() {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("bump");
        c->AddState({.name = "Idle", .clip = {.length = 1.0f, .loop = true}});
        // The mark at 0.01 lies just inside the clip, so a test frame of 0.25 passes it in one
        // step.
        c->AddState(
            {.name = "Bump", .clip = {.length = 1.0f, .loop = false, .events = {{0.01f, BUMP_EVENT}}}});
        c->AddTransition({.to = "Bump", .conditions = {{AnimatorConditionMode::If, "bump"}}});
        return c;
    }

    // Deleting the copies also suppresses the implicit moves. A copied or moved rig would leave
    // the bump callback counting into the old object; std::optional::emplace still works because
    // it constructs in place.
    HudRig(const HudRig&) = delete;
    HudRig& operator=(const HudRig&) = delete;

    explicit HudRig(Scene& scene, double startingMoneh = 5.0, Curve xpRequired = TenPerLevel()) {
        // A named local, so the batch stays open until the constructor's closing brace, after the
        // last HUD reference is assigned.
        Scene::Batch batch(scene);

        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->tag = Camera::MAIN_CAMERA_TAG;
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Camera>();

        playerObject = scene.CreateObject("Player");
        xp = playerObject->AddComponent<PlayerXP>();
        xp->xpRequiredEq = xpRequired;
        money = playerObject->AddComponent<PlayerMoney>();
        // Used only when no balance is stored; with one in the preferences, this value is ignored.
        money->startingMoneh = startingMoneh;
        player = playerObject->AddComponent<Player>();

        GameObject* canvasObject = scene.CreateObject("HUD");
        canvas = canvasObject->AddComponent<Canvas>();

        GameObject* balanceObject = scene.CreateObject("Balance", canvasObject);
        balanceLabel = balanceObject->AddComponent<TextLabel>();
        balanceLabel->SetAnchor({0.5f, 1.0f});
        balanceLabel->pivot = {0.5f, 1.0f};
        balanceLabel->size = {500.0f, 100.0f};
        // Placeholder text lets a test tell a label that was redrawn from one that was never
        // touched.
        balanceLabel->text = "balance (designer)";
        moneyUi = balanceObject->AddComponent<MoneyUI>();
        moneyUi->playerDisplayedBalance = balanceLabel;

        comboObject = scene.CreateObject("Combo", canvasObject);
        comboLabel = comboObject->AddComponent<TextLabel>();
        comboLabel->SetAnchor({0.5f, 1.0f});
        comboLabel->pivot = {0.5f, 1.0f};
        // Both labels share anchor and pivot, so an offset of 120 against the balance label's
        // height of 100 leaves a gap of 20.
        comboLabel->offset = {0.0f, -120.0f};
        comboLabel->size = {400.0f, 80.0f};
        comboLabel->text = "combo (designer)";
        comboAnimator = comboObject->AddComponent<Animator>();
        comboAnimator->SetController(BumpController());
        // Captures this rig, which must therefore still exist whenever the scene steps the
        // animator.
        comboAnimator->ClipEvent(BUMP_EVENT).Subscribe([this] { ++bumps; });
        combo = comboObject->AddComponent<LootComboUI>();
        combo->comboMoney = comboLabel;

        GameObject* levelObject = scene.CreateObject("Level", canvasObject);
        levelUi = levelObject->AddComponent<LevelUI>();
        GameObject* levelLabelObject = scene.CreateObject("Level Text", levelObject);
        levelLabel = levelLabelObject->AddComponent<TextLabel>();
        levelLabel->text = "level (designer)";
        GameObject* barObject = scene.CreateObject("XP Bar", levelObject);
        xpBar = barObject->AddComponent<Image>();
        // Starts away from zero, so a bar expected at 0 proves that it was redrawn.
        xpBar->fillAmount = 0.3f;
        levelUpButton = scene.CreateObject("Level Up Button", levelObject);
        levelUpButton->AddComponent<Image>();
        button = levelUpButton->AddComponent<Button>();
        // The press goes straight to LevelUp, which does not check the threshold itself; showing
        // and hiding the button is what holds the player back.
        button->OnClick.Subscribe(xp, &PlayerXP::LevelUp);
        levelUi->levelDisplay = levelLabel;
        levelUi->xpFillBar = xpBar;
        // Takes the whole object rather than the Button, since tests read its visibility from the
        // object's active flag.
        levelUi->levelUpButton = levelUpButton;
    }

    Camera* camera = nullptr;
    GameObject* playerObject = nullptr;
    Player* player = nullptr;
    PlayerXP* xp = nullptr;
    PlayerMoney* money = nullptr;
    Canvas* canvas = nullptr;
    TextLabel* balanceLabel = nullptr;
    MoneyUI* moneyUi = nullptr;
    GameObject* comboObject = nullptr;
    TextLabel* comboLabel = nullptr;
    Animator* comboAnimator = nullptr;
    LootComboUI* combo = nullptr;
    // Counts from construction and is never reset here.
    int bumps = 0;
    LevelUI* levelUi = nullptr;
    TextLabel* levelLabel = nullptr;
    Image* xpBar = nullptr;
    GameObject* levelUpButton = nullptr;
    Button* button = nullptr;
};
