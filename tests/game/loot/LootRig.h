// A small mine for the loot and feedback tests: physics, a main camera, the player with the HUD
// counters it feeds, a dig manager over twelve empty layers (layer i at y = -3i), the collect
// area (a floor on layer "Floor" and a trigger volume over it), the looter, and a loot piece
// wrapper with its effects and two bands' loot data. Screen points come from the camera, so
// tests can put fingers on world points.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchGuiHook.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/loot/CameraLooter.h"
#include "game/loot/LootableData.h"
#include "game/loot/LootableOre.h"
#include "game/loot/PoolAreaLayerSwapper.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"
#include "game/ui/DigButton.h"
#include "game/ui/LevelUI.h"
#include "game/ui/LootComboUI.h"
#include "game/ui/MoneyUI.h"
#include "game/workers/FarmManager.h"
#include "game/world/DigLayer.h"
#include "game/world/DigManager.h"

// Everything left of x = GUI_EDGE pixels counts as UI.
class LeftStripGui : public TouchGuiHook {
public:
    static constexpr float GUI_EDGE = 60.0f;
    bool IsOverGui(glm::vec2 p) override { return p.x < GUI_EDGE; }
};

class LootRig : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr int LOOTABLE = 8;
    static constexpr int NON_INTERACTIVE = 9;
    static constexpr int FLOOR = 10;
    // The collect area: floor top at FLOOR_TOP, the trigger volume above it.
    static constexpr float FLOOR_Y = -8.0f;
    static constexpr float FLOOR_TOP = -7.5f;
    static constexpr float PIECE_RADIUS = 0.25f;

    void SetUp() override {
        Time::Reset();
        Touch::Reset();
        Touch::SetGuiHook(nullptr);
        Haptics::ResetCounts();
        Random::Seed(7);
        Preferences::UseMemory();
        Layers::Reset();
        Layers::SetName(LOOTABLE, "Lootable");
        Layers::SetName(NON_INTERACTIVE, "NonInteractive");
        Layers::SetName(FLOOR, "Floor");
        Physics::ResetSettings();
        engine.AddSystem(&physics);
        engine.AddSystem(&touch);
    }
    void TearDown() override {
        Touch::SetGuiHook(nullptr);
        Touch::Reset();
        Time::SetTimeScale(1.0f);
        Physics::ResetSettings();
        Layers::Reset();
    }

    // The scene, with the deepest dug layer stored first. Nothing starts until the first Step.
    void Build(int lastDugLayer = 1) {
        if (lastDugLayer != 1) Preferences::SetInt(DigManager::LAST_DUG_LAYER_KEY, lastDugLayer);
        ExecutionOrder::Set<DigManager>(-100);
        Scene::Batch batch(scene);

        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->GetTransform()->SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10.0f;

        GameObject* p = scene.CreateObject("Player");
        xp = p->AddComponent<PlayerXP>();
        xp->xpRequiredEq.valueAtLevelA = 1000.0;
        xp->xpRequiredEq.valueAtLevelB = 1000.0;
        xp->xpRequiredEq.levelB = 10;
        money = p->AddComponent<PlayerMoney>();
        p->AddComponent<Player>();
        scene.CreateObject("Balance")->AddComponent<MoneyUI>();
        combo = scene.CreateObject("Combo")->AddComponent<LootComboUI>();
        scene.CreateObject("Level")->AddComponent<LevelUI>();

        FarmManager* roster = scene.CreateObject("FarmManager")->AddComponent<FarmManager>();
        roster->farmerMaterials.push_back(Material::Create("skin", Color::White()));
        GameObject* button = scene.CreateObject("DigButton");
        button->AddComponent<Button>();
        button->AddComponent<DigButton>();
        scene.CreateObject("Price Text", button)->AddComponent<TextLabel>();

        GameObject* root = scene.CreateObject("Underground");
        GameObject* collect = scene.CreateObject("CollectSection", root);
        for (int i = 0; i < 12; ++i) {
            GameObject* lo = scene.CreateObject("Layer" + std::to_string(i), root);
            lo->GetTransform()->SetPosition(glm::vec3(0.0f, -3.0f * static_cast<float>(i), 0.0f));
            DigLayer* layer = lo->AddComponent<DigLayer>();
            layer->leftSide = scene.CreateObject("Left", lo);
            layer->rightSide = scene.CreateObject("Right", lo);
            layer->digSection = scene.CreateObject("DigSection", lo);
        }
        dig = scene.CreateObject("DigManager")->AddComponent<DigManager>();
        dig->collectSection = collect->GetTransform();

        // The collect area stands on its own here, so the dig manager does not move it.
        GameObject* floor = scene.CreateObject("Floor");
        floor->layer = FLOOR;
        floor->GetTransform()->SetPosition(glm::vec3(0.0f, FLOOR_Y, 0.0f));
        floor->AddComponent<BoxCollider>()->size = glm::vec2(12.0f, 1.0f);
        GameObject* area = scene.CreateObject("CollectArea");
        area->GetTransform()->SetPosition(glm::vec3(0.0f, FLOOR_TOP + 1.0f, 0.0f));
        BoxCollider* volume = area->AddComponent<BoxCollider>();
        volume->size = glm::vec2(12.0f, 2.0f);
        volume->isTrigger = true;
        swapper = area->AddComponent<PoolAreaLayerSwapper>();

        looter = scene.CreateObject("Looter")->AddComponent<CameraLooter>();
        looter->lootableLayer = LayerMask::Of(LOOTABLE);
        looter->bottomLayer = LayerMask::Of(FLOOR);
        looter->sphereRange = 0.5f;

        dataA.rewardD = 40.0;
        dataA.xpToGive = 3;
        dataA.collectibleVFX = &collectA;
        dataB.rewardD = 500.0;
        dataB.xpToGive = 7;
        dataB.collectibleVFX = &collectB;
        Extra();
    }
    // Scene parts a test adds inside the building batch.
    virtual void Extra() {}

    // The loot piece as the content makes it, its designer values set for these tests.
    void BuildPiece(GameObject& root) {
        root.tag = Lootable::LOOTABLE_TAG;
        Rigidbody* body = root.AddComponent<Rigidbody>();
        body->SetUseGravity(pieceGravity);
        root.AddComponent<CircleCollider>()->radius = PIECE_RADIUS;
        root.AddComponent<TrailRenderer>()->SetEnabled(false);
        LootableOre* ore = root.AddComponent<LootableOre>();
        ore->lootParticle = &lootBurst;
        ore->lootedParticle = &lootedBurst;
        ore->despawnParticle = &despawnPuff;
        ore->lowestFarmableDespawnTimer = fallTimer;
        ore->speedX = speedX;
        ore->speedY = speedY;
        ore->flySpeed = 2.0f;
        ore->offset = glm::vec3(0.0f);
    }

    // What an ore node does on completion: take, give data and layer, add the model.
    LootableOre* Spawn(glm::vec3 at, int spawnedLayer = 1, const LootableData* data = nullptr) {
        GameObject* piece = ObjectPool::Take(wrapper, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        LootableOre* ore = piece->GetComponent<LootableOre>();
        ore->SetData(data ? data : &dataA);
        ore->SetSpawnedLayer(spawnedLayer);
        ObjectPool::Take(model, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), piece);
        return ore;
    }
    // A piece lying in the collect area, collectable.
    LootableOre* SpawnLying(float x) {
        LootableOre* ore = Spawn(glm::vec3(x, FLOOR_TOP + PIECE_RADIUS, 0.0f));
        Step(2);
        EXPECT_EQ(ore->GetGameObject()->layer, LOOTABLE);
        return ore;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(DT);
    }
    void StepFor(float seconds) { Step(static_cast<int>(seconds / DT + 0.5f)); }

    [[nodiscard]] glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(camera->WorldToScreen(world));
    }
    // A point on the collect area's floor.
    [[nodiscard]] glm::vec2 FloorPoint(float x) const {
        return ScreenOf(glm::vec3(x, FLOOR_TOP - 0.2f, 0.0f));
    }
    void Down(int finger, glm::vec2 at) { Touch::Inject(finger, at, true); }
    void Up(int finger, glm::vec2 at) { Touch::Inject(finger, at, false); }
    void Tap(int finger, glm::vec2 at) {
        Down(finger, at);
        Up(finger, at);
        Step();
    }

    // Active copies of a template in the scene.
    [[nodiscard]] int LiveCopies(const Template& t) const {
        int n = 0;
        for (GameObject* o : scene.Roots())
            if (o->name == t.name && o->ActiveSelf()) ++n;
        return n;
    }
    [[nodiscard]] bool IsOut(const LootableOre* ore) const { return ore->GetGameObject()->ActiveSelf(); }

    static Template Empty(const std::string& name) {
        return Template{name, [](GameObject&) {}};
    }

    // Designer values for the next pieces built.
    float fallTimer = 2.0f;
    float speedX = 0.0f;
    float speedY = 0.0f;
    bool pieceGravity = false;

    Template lootBurst = Empty("LootBurst");
    Template lootedBurst = Empty("LootedBurst");
    Template despawnPuff = Empty("DespawnPuff");
    Template collectA = Empty("CollectA");
    Template collectB = Empty("CollectB");
    Template model = Empty("GemModel");
    Template wrapper{"LootPiece", [this](GameObject& root) { BuildPiece(root); }};
    LootableData dataA;
    LootableData dataB;

    PhysicsWorld physics;
    TouchSystem touch;
    Engine engine;
    Scene& scene = engine.GetScene();
    Camera* camera = nullptr;
    PlayerXP* xp = nullptr;
    PlayerMoney* money = nullptr;
    LootComboUI* combo = nullptr;
    DigManager* dig = nullptr;
    PoolAreaLayerSwapper* swapper = nullptr;
    CameraLooter* looter = nullptr;
};
