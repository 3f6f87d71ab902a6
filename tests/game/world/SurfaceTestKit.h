// Shared set-up for the tests of the building above the mine: the player's wallet and the
// roster's curves (from the mine's kit), the floating-text manager with one canvas per floor,
// the build and upgrade buttons with their price texts, marker and experience bar, and three
// floors under a surface root, each with its roof, five decorations and a shopkeeper (with an
// animator that knows "celebrate", a model and one cash register that completes on every work
// step). A street crowd or a diner can be added. Nothing wakes until Build() returns; the first
// Step() starts the scene.
//
// Prices and rewards: building floor f costs 1000 x (f + 1); an upgrade at shopkeeper level L
// costs 100 + 50 L; a register completion at level L pays 10 + 5 L.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerManager.h"
#include "game/feedback/GUIManager.h"
#include "game/loot/LootableData.h"
#include "game/ui/BuildButton.h"
#include "game/ui/UpgradeButton.h"
#include "game/workers/CashRegister.h"
#include "game/workers/FarmerModel.h"
#include "game/workers/MineTestKit.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceLayer.h"
#include "game/world/SurfaceManager.h"

// One floor of the building as the test built it.
struct TestFloor {
    GameObject* object = nullptr;
    SurfaceLayer* layer = nullptr;
    GameObject* roof = nullptr;
    std::vector<GameObject*> decorations;
    Shopkeeper* keeper = nullptr;
    Animator* anim = nullptr;
    GameObject* model = nullptr;
    CashRegister* till = nullptr;
    GameObject* canvas = nullptr;
};

class SurfaceTest : public MineTest {
protected:
    static constexpr int FLOORS = 3;
    static constexpr int DECORATIONS = 5;
    static constexpr const char* FLOOR_KEY = "LAST_SURFACE_LAYER";
    static constexpr const char* MISSING_DINER = "CustomerManager is missing!";

    void SetUp() override {
        MineTest::SetUp();
        Haptics::ResetCounts();
        // As in the play scene: the roster's curves first, then the building, then the buttons
        // and the HUD that read it.
        ExecutionOrder::Set<DigManager>(-100);
        ExecutionOrder::Set<SurfaceManager>(-90);
        ExecutionOrder::Set<CrowdManager>(-80);
    }

    // The whole scene, in one batch. Set withCrowd / withDiner and the stored progress first.
    void Build(double balance, int xpThreshold = 25) {
        Scene::Batch batch(scene);
        MakePlayer(balance);
        MakeRoster(xpThreshold);
        rewards.rewardEquation = Line(10.0, 5.0);

        GameObject* gui = scene.CreateObject("GUI");
        texts = gui->AddComponent<GUIManager>();
        texts->floatingText = &floatingText;

        MakeButtons();
        if (withCrowd) MakeCrowd();
        if (withDiner) diner = scene.CreateObject("Diner")->AddComponent<CustomerManager>();

        // World positions differ from local ones: the root is lifted.
        GameObject* root = scene.CreateObject("Surface");
        root->GetTransform()->SetPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        surface = scene.CreateObject("SurfaceManager")->AddComponent<SurfaceManager>();
        surface->surface = root->GetTransform();
        surface->buildCostEquation = Line(1000.0, 1000.0);
        surface->upgradeCostEquation = Line(100.0, 50.0);
        for (int i = 0; i < FLOORS; ++i) floors.push_back(MakeFloor(*root, i));
        surface->FirstShopKeeper = floors[0].keeper;
    }

    // Build, then the first frame.
    void Start(double balance, int xpThreshold = 25) {
        Build(balance, xpThreshold);
        Step();
    }

    static void StoreTopFloor(int floor) { Preferences::SetInt(FLOOR_KEY, floor); }
    static void StoreKeeper(int floor, int level, int xp = 0, bool unlocked = true) {
        const std::string id = std::to_string(floor);
        Preferences::SetInt("CURRENT_SHOPKEEPER_LEVEL_" + id, level);
        Preferences::SetInt("CURRENT_SHOPKEEPER_XP_" + id, xp);
        if (unlocked) Preferences::SetInt("CURRENT_SHOPKEEPER_IS_UNLOCKED_" + id, 1);
    }

    // Floors 0..top built, the ones below the top at level 5 (their maximum), the top at topLevel.
    static void StoreBuilding(int top, int topLevel) {
        StoreTopFloor(top);
        for (int f = 0; f < top; ++f) StoreKeeper(f, 5);
        StoreKeeper(top, topLevel);
    }

    // Which decorations of the floor are shown, in order.
    [[nodiscard]] static std::vector<bool> Decorations(const TestFloor& f) {
        std::vector<bool> shown;
        for (const GameObject* d : f.decorations) shown.push_back(d->ActiveSelf());
        return shown;
    }
    // The first n shown, the rest hidden.
    [[nodiscard]] static std::vector<bool> FirstShown(int n) {
        std::vector<bool> shown(DECORATIONS, false);
        for (int i = 0; i < n && i < DECORATIONS; ++i) shown[static_cast<size_t>(i)] = true;
        return shown;
    }

    [[nodiscard]] static bool Same(BigAmount a, BigAmount b) { return BigAmount::Compare(a, b) == 0; }
    // An amount as a plain number, for balances whose sums are not exact in thousands.
    [[nodiscard]] static double Value(BigAmount a) {
        return a.Coefficient() * std::pow(1000.0, static_cast<double>(a.Magnitude()));
    }
    [[nodiscard]] static float FloorY(int floor) { return 0.5f + 2.0f + 3.0f * static_cast<float>(floor); }
    [[nodiscard]] static BigAmount Reward(int level) { return BigAmount(10.0 + 5.0 * level); }
    [[nodiscard]] static BigAmount UpgradePrice(int level) { return BigAmount(100.0 + 50.0 * level); }
    [[nodiscard]] static BigAmount BuildPrice(int curveLevel) { return BigAmount(1000.0 * (curveLevel + 1)); }

    // Floating texts put on the floor's canvas so far.
    [[nodiscard]] std::vector<std::string> TextsAt(int floor) const {
        std::vector<std::string> out;
        for (const Transform* t : floors[static_cast<size_t>(floor)].canvas->GetTransform()->Children())
            if (const TextLabel* label = t->GetGameObject()->GetComponent<TextLabel>())
                out.push_back(label->text);
        return out;
    }

    [[nodiscard]] bool BuildShown() const { return build->GetGameObject()->ActiveSelf(); }
    [[nodiscard]] bool UpgradeShown() const { return upgrade->GetGameObject()->ActiveSelf(); }
    [[nodiscard]] bool XPBarShown() const { return xpBar->GetGameObject()->ActiveSelf(); }
    [[nodiscard]] bool MaxMarkerShown() const { return maxMarker->ActiveSelf(); }

    bool withCrowd = false;
    bool withDiner = false;

    LootableData rewards;
    Template floatingText{"FloatingText", [](GameObject& root) { root.AddComponent<TextLabel>(); }};
    Template passerby{"Passerby", [](GameObject&) {}};
    std::shared_ptr<const AnimatorController> controller = MakeController();
    Log::Capture logged;

    GUIManager* texts = nullptr;
    SurfaceManager* surface = nullptr;
    std::vector<TestFloor> floors;
    BuildButton* build = nullptr;
    Button* buildWidget = nullptr;
    TextLabel* buildPrice = nullptr;
    GameObject* maxMarker = nullptr;
    UpgradeButton* upgrade = nullptr;
    Button* upgradeWidget = nullptr;
    TextLabel* upgradePrice = nullptr;
    Image* xpBar = nullptr;
    CrowdManager* crowd = nullptr;
    CustomerManager* diner = nullptr;

private:
    static std::shared_ptr<const AnimatorController> MakeController() {
        auto c = std::make_shared<AnimatorController>();
        // No transitions: the trigger reads as set until it is reset.
        c->AddTrigger(Shopkeeper::CELEBRATE_TRIGGER);
        c->AddState({.name = "Idle", .clip = {.length = 1.0f, .loop = true}});
        return c;
    }

    void MakeButtons() {
        GameObject* b = scene.CreateObject("BuildButton");
        buildWidget = b->AddComponent<Button>();
        build = b->AddComponent<BuildButton>();
        buildPrice = scene.CreateObject("Price Text", b)->AddComponent<TextLabel>();
        build->priceText = buildPrice;
        maxMarker = scene.CreateObject("MAX", b);
        maxMarker->SetActive(false);
        build->maxButton = maxMarker;

        GameObject* u = scene.CreateObject("UpgradeButton");
        upgradeWidget = u->AddComponent<Button>();
        upgrade = u->AddComponent<UpgradeButton>();
        upgradePrice = scene.CreateObject("Price Text", u)->AddComponent<TextLabel>();
        upgrade->priceText = upgradePrice;
        // The bar is not under the button: hiding the button alone would leave it on screen.
        xpBar = scene.CreateObject("ShopkeeperXPBar")->AddComponent<Image>();
        upgrade->currentShopkeeperXPfillImage = xpBar;
        build->upgradeButton = upgrade;
    }

    // A street with one empty passer-by model; the street holds one at most.
    void MakeCrowd() {
        GameObject* o = scene.CreateObject("Crowd");
        crowd = o->AddComponent<CrowdManager>();
        crowd->crowdModels = {&passerby};
        crowd->StartPosition = o->GetTransform();
        crowd->BuyPosition = o->GetTransform();
        crowd->DespawnPosition = o->GetTransform();
        crowd->spawnInterval = 1.0f;
        crowd->maxActiveCustomers = 0;
    }

    TestFloor MakeFloor(GameObject& root, int index) {
        TestFloor f;
        f.object = scene.CreateObject("Floor" + std::to_string(index), &root);
        f.object->GetTransform()->SetLocalPosition(
            glm::vec3(0.0f, 2.0f + 3.0f * static_cast<float>(index), 0.0f));
        f.layer = f.object->AddComponent<SurfaceLayer>();
        f.roof = scene.CreateObject("Roof", f.object);
        f.layer->ceilingProps = f.roof;
        for (int d = 0; d < DECORATIONS; ++d) {
            f.decorations.push_back(scene.CreateObject("Decoration" + std::to_string(d), f.object));
            f.layer->levelUnlocks.emplace_back(f.decorations.back());
        }
        GameObject* k = scene.CreateObject("Shopkeeper", f.object);
        f.anim = k->AddComponent<Animator>();
        f.anim->SetController(controller);
        f.keeper = k->AddComponent<Shopkeeper>();
        f.keeper->lootableData = &rewards;
        // The ground floor of a new game counts as built: its shopkeeper works from the start.
        f.keeper->startUnlocked = index == 0;
        f.model = scene.CreateObject("Model", k);
        f.model->AddComponent<FarmerModel>();
        f.till = scene.CreateObject("CashRegister", k)->AddComponent<CashRegister>();
        f.till->hitsToLoot = 1.0f;
        f.keeper->farmables.emplace_back(f.till);
        f.layer->myShopkeeper = f.keeper;

        f.canvas = scene.CreateObject("ShopCanvas" + std::to_string(index));
        texts->shopWorldCanvases.emplace_back(f.canvas->GetTransform());
        return f;
    }
};
