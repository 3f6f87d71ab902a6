// Shared set-up for the tests of the mine: a fresh engine, memory preferences that record the
// order of their writes, the player's wallet with the HUD counters it feeds, the worker roster
// with plain curves, and small template helpers.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/IncrementalEquation.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"
#include "game/ui/DigButton.h"
#include "game/ui/LootComboUI.h"
#include "game/ui/MoneyUI.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmable.h"
#include "game/workers/Farmer.h"
#include "game/world/DigLayer.h"
#include "game/world/DigManager.h"

// Memory preferences that also list every key written, in order.
class RecordingPrefs : public MemoryPrefsStore {
public:
    explicit RecordingPrefs(std::vector<std::string>& log) : log(log) {}
    void SetInt(const std::string& key, int value) override {
        log.push_back(key);
        MemoryPrefsStore::SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        log.push_back(key);
        MemoryPrefsStore::SetFloat(key, value);
    }

private:
    std::vector<std::string>& log;
};

// One layer of a built mine; layer 0 has no workers.
struct MineLayer {
    DigLayer* layer = nullptr;
    Farmer* left = nullptr;
    Farmer* right = nullptr;
    Farmable* leftNode = nullptr;
    Farmable* rightNode = nullptr;
};

class MineTest : public ::testing::Test {
protected:
    using Curve = Marrowfen::Tools::MoreMaths::IncrementalEquation;

    void SetUp() override {
        Time::Reset();
        Preferences::Use(std::make_unique<RecordingPrefs>(writes));
    }
    // The recording store must not outlive the log it writes to.
    void TearDown() override { Preferences::UseMemory(); }

    // A straight line through (0, atZero) with the given slope.
    static Curve Line(double atZero, double slope) {
        Curve c;
        c.valueAtLevelA = atZero;
        c.levelA = 0;
        c.levelB = 100;
        c.valueAtLevelB = atZero + 100.0 * slope;
        return c;
    }

    // The player (restored at creation) and the two HUD counters its wallet feeds.
    PlayerMoney& MakePlayer(double startingMoney) {
        Scene::Batch batch(scene);
        GameObject* o = scene.CreateObject("Player");
        o->AddComponent<PlayerXP>();
        PlayerMoney* wallet = o->AddComponent<PlayerMoney>();
        wallet->startingMoneh = startingMoney;
        o->AddComponent<Player>();
        scene.CreateObject("Balance")->AddComponent<MoneyUI>();
        scene.CreateObject("Combo")->AddComponent<LootComboUI>();
        money = wallet;
        return *wallet;
    }

    // Prices 10, 20, 30... by curve level; speeds 1, 1.5, 2... by level; a flat threshold.
    FarmManager& MakeRoster(int threshold = 25, int materialCount = 1) {
        FarmManager* r = scene.CreateObject("FarmManager")->AddComponent<FarmManager>();
        r->costToBuyEquation = Line(10.0, 10.0);
        r->speedEquation = Line(1.0, 0.5);
        r->xpToLevelUpEquation = Line(threshold, 0.0);
        for (int i = 0; i < materialCount; ++i)
            r->farmerMaterials.push_back(Material::Create("skin" + std::to_string(i), Color::White()));
        roster = r;
        return *r;
    }

    // The dig button with its "Price Text" label.
    DigButton& MakeDigButton() {
        Scene::Batch batch(scene);
        GameObject* o = scene.CreateObject("DigButton");
        o->AddComponent<Button>();
        digButton = o->AddComponent<DigButton>();
        priceLabel = scene.CreateObject("Price Text", o)->AddComponent<TextLabel>();
        return *digButton;
    }

    // An underground root holding the collect section and layerCount layers, layer i at y = -3i,
    // each layer from 1 on with a left (x = -3) and a right (x = 3) worker, each worker with one
    // node 1.3 further out. The right side is built before the left one, so numbering has to
    // come from positions, not from the hierarchy. Plus the DigManager, started before anything
    // else. Nothing wakes until the whole mine is built.
    template <class Worker = Farmer, class Node = Farmable>
    std::vector<MineLayer> BuildMine(int layerCount = 12) {
        ExecutionOrder::Set<DigManager>(-100);
        Scene::Batch batch(scene);
        GameObject* root = scene.CreateObject("Underground");
        GameObject* collect = scene.CreateObject("CollectSection", root);
        std::vector<MineLayer> layers;
        for (int i = 0; i < layerCount; ++i) {
            MineLayer m;
            GameObject* lo = scene.CreateObject("Layer" + std::to_string(i), root);
            lo->GetTransform()->SetPosition(glm::vec3(0.0f, -3.0f * static_cast<float>(i), 0.0f));
            m.layer = lo->AddComponent<DigLayer>();
            m.layer->digSection = scene.CreateObject("DigSection", lo);
            GameObject* right = scene.CreateObject("Right", lo);
            GameObject* left = scene.CreateObject("Left", lo);
            m.layer->leftSide = left;
            m.layer->rightSide = right;
            if (i > 0) {
                AddWorker<Worker, Node>(right, 3.0f, m.right, m.rightNode);
                AddWorker<Worker, Node>(left, -3.0f, m.left, m.leftNode);
            }
            layers.push_back(m);
        }
        digManager = scene.CreateObject("DigManager")->AddComponent<DigManager>();
        digManager->collectSection = collect->GetTransform();
        return layers;
    }

    template <class Worker, class Node>
    void AddWorker(GameObject* side, float x, Farmer*& worker, Farmable*& node) {
        GameObject* w = scene.CreateObject("Worker", side);
        w->GetTransform()->SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
        Worker* typed = w->AddComponent<Worker>();
        GameObject* n = scene.CreateObject("Node", w);
        n->GetTransform()->SetLocalPosition(glm::vec3(x > 0.0f ? 1.3f : -1.3f, 0.0f, 0.0f));
        node = n->AddComponent<Node>();
        node->hitsToLoot = 5.0f;
        typed->farmables.push_back(node);
        worker = typed;
    }

    // Only the writes whose key starts with prefix.
    [[nodiscard]] std::vector<std::string> WritesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& key : writes)
            if (key.rfind(prefix, 0) == 0) out.push_back(key);
        return out;
    }

    // A template that builds an empty object, for gear, effects and models.
    static std::unique_ptr<Template> Piece(const std::string& name) {
        return std::make_unique<Template>(Template{name, [](GameObject&) {}});
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    std::vector<std::string> writes;
    Engine engine;
    Scene& scene = engine.GetScene();
    PlayerMoney* money = nullptr;
    FarmManager* roster = nullptr;
    DigManager* digManager = nullptr;
    DigButton* digButton = nullptr;
    TextLabel* priceLabel = nullptr;
};
