// A diner for the seating and customer tests, started as the play scene starts it (SurfaceManager
// at -90, CustomerManager at -80): the building above the mine (wallet, roster, the two surface
// buttons, three floors with a shopkeeper each, floor 0's as FirstShopKeeper) and the diner: ten
// tables of two seats, a start, line and exit point, three colours and a customer model shaped
// like the game's (agent, animator, a body renderer before a hat, and a world-space bar canvas
// holding a hidden badge, a back image and the fill). Set the knobs and the stored progress,
// then Build(); nothing wakes until the first Step().
//
// The floor is the x-z plane. The line starts at WAIT and runs along +x. Table t stands at
// (3t, 0, 8), its seats half a unit to either side, turned so that their right axis is -z.
#pragma once
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RectRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/customers/BurgerCustomer.h"
#include "game/customers/CustomerManager.h"
#include "game/foundations/SceneInstance.h"
#include "game/ui/BuildButton.h"
#include "game/ui/UpgradeButton.h"
#include "game/workers/MineTestKit.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceLayer.h"
#include "game/world/SurfaceManager.h"

class DinerRig : public MineTest {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr int FLOORS = 3;
    static constexpr int TABLES = 10;
    static constexpr int SEATS_PER_TABLE = 2;
    static constexpr float SEAT_Y_OFFSET = 0.5f;
    // Ten upgrades make a shopkeeper level.
    static constexpr int XP_PER_LEVEL = 10;
    static constexpr glm::vec3 START{-12.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 WAIT{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 EXIT{-12.0f, 0.0f, 12.0f};

    void SetUp() override {
        MineTest::SetUp();
        Random::Seed(5);
        SceneInstance<CustomerManager>::Reset();
        SceneInstance<SurfaceManager>::Reset();
        ExecutionOrder::Set<SurfaceManager>(-90);
        ExecutionOrder::Set<CustomerManager>(-80);
        for (int i = 0; i < 3; ++i)
            colors.push_back(Material::Create("color" + std::to_string(i), Color::White()));
    }
    void TearDown() override {
        SceneInstance<CustomerManager>::Reset();
        SceneInstance<SurfaceManager>::Reset();
        Time::Reset();  // the diner writes the global time scale
        MineTest::TearDown();
    }

    static void StoreTopFloor(int floor) {
        Preferences::SetInt(SurfaceManager::LAST_SURFACE_LAYER_KEY, floor);
    }
    static void StoreKeeper(int floor, int level) {
        const std::string id = std::to_string(floor);
        Preferences::SetInt("CURRENT_SHOPKEEPER_LEVEL_" + id, level);
        Preferences::SetInt("CURRENT_SHOPKEEPER_IS_UNLOCKED_" + id, 1);
    }

    void Build() {
        Scene::Batch batch(scene);
        MakePlayer(0.0);
        MakeRoster(XP_PER_LEVEL);
        MakeButtons();
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->tag = Camera::MAIN_CAMERA_TAG;
        camera = eye->AddComponent<Camera>();

        GameObject* root = scene.CreateObject("Surface");
        surface = scene.CreateObject("SurfaceManager")->AddComponent<SurfaceManager>();
        surface->surface = root->GetTransform();
        surface->buildCostEquation = Line(1000.0, 1000.0);
        surface->upgradeCostEquation = Line(100.0, 50.0);
        for (int f = 0; f < FLOORS; ++f) {
            GameObject* floor = scene.CreateObject("Floor" + std::to_string(f), root);
            SurfaceLayer* layer = floor->AddComponent<SurfaceLayer>();
            Shopkeeper* keeper = scene.CreateObject("Shopkeeper", floor)->AddComponent<Shopkeeper>();
            keeper->startUnlocked = f == 0;
            layer->myShopkeeper = keeper;
            keepers.push_back(keeper);
        }
        surface->FirstShopKeeper = keepers[0];
        MakeDiner();
    }
    void Start() {
        Build();
        Step();
    }

    // Customers alive, oldest first.
    [[nodiscard]] std::vector<BurgerCustomer*> Guests() const { return scene.FindAll<BurgerCustomer>(); }
    [[nodiscard]] BurgerCustomer* Guest(size_t i) const {
        const std::vector<BurgerCustomer*> all = Guests();
        return i < all.size() ? all[i] : nullptr;
    }
    [[nodiscard]] std::vector<BurgerCustomer*> Waiting() const {
        std::vector<BurgerCustomer*> out;
        for (const Ref<BurgerCustomer>& c : diner->CustomersInLine()) out.push_back(c.Get());
        return out;
    }
    [[nodiscard]] std::vector<bool> Occupied() const {
        std::vector<bool> out;
        for (const ShopSeat& s : diner->BurgerJointSeats()) out.push_back(s.isOccupied);
        return out;
    }
    // Seat i in opening order: table i / 2, child i % 2.
    [[nodiscard]] Transform* Seat(int i) const {
        return tables[static_cast<size_t>(i / SEATS_PER_TABLE)]->GetChild(i % SEATS_PER_TABLE);
    }
    [[nodiscard]] static glm::vec3 LinePlace(int k) {
        return WAIT + glm::vec3(static_cast<float>(k), 0.0f, 0.0f);
    }

    [[nodiscard]] static Animator& AnimOf(const BurgerCustomer* c) { return *c->GetComponent<Animator>(); }
    [[nodiscard]] static NavAgent& AgentOf(const BurgerCustomer* c) {
        return *c->GetGameObject()->GetComponentInChildren<NavAgent>();
    }
    [[nodiscard]] static bool Walking(const BurgerCustomer* c) { return AnimOf(c).GetBool("IsWalking"); }
    [[nodiscard]] static bool Buying(const BurgerCustomer* c) { return AnimOf(c).GetBool("IsBuying"); }
    [[nodiscard]] static glm::vec3 PositionOf(const BurgerCustomer* c) {
        return c->GetTransform()->GetPosition();
    }
    // The guest's objects by name, anywhere below it.
    [[nodiscard]] static GameObject& Part(const BurgerCustomer* c, const std::string& name) {
        if (GameObject* found = Find(*c->GetTransform(), name)) return *found;
        throw std::runtime_error("no part " + name);
    }
    [[nodiscard]] static GameObject* Find(const Transform& t, const std::string& name) {
        for (const Transform* child : t.Children()) {
            if (child->GetGameObject()->name == name) return child->GetGameObject();
            if (GameObject* below = Find(*child, name)) return below;
        }
        return nullptr;
    }
    // Badge, Back, Fill: shown or not.
    [[nodiscard]] static std::vector<bool> ImagesShown(const BurgerCustomer* c) {
        return {Part(c, "Badge").ActiveSelf(), Part(c, "Back").ActiveSelf(), Part(c, "Fill").ActiveSelf()};
    }

    // Steps until done() holds after a frame; the frames it took, or -1 after limit frames.
    template <class Done>
    int StepUntil(Done done, int limit = 60 * 60) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }

    // Knobs, read by Build().
    int totalMaxCustomers = 20;  // 2 per table
    int tableEntries = TABLES;
    float spawnInterval = 100.0f;
    float waitTime = 100.0f;
    float guestSpeed = 6.0f;
    glm::vec3 startAt = START;
    bool agentOnChild = false;
    bool guestHasAgent = true;
    bool guestHasAnimator = true;

    std::vector<std::shared_ptr<Material>> colors;
    std::shared_ptr<const AnimatorController> controller = MakeController();
    Template guest{"Guest", [this](GameObject& root) { BuildGuest(root); }};
    Camera* camera = nullptr;
    SurfaceManager* surface = nullptr;
    std::vector<Shopkeeper*> keepers;
    CustomerManager* diner = nullptr;
    std::vector<Transform*> tables;

private:
    static std::shared_ptr<const AnimatorController> MakeController() {
        auto c = std::make_shared<AnimatorController>();
        c->AddBool(BurgerCustomer::IS_WALKING);
        c->AddBool(BurgerCustomer::IS_BUYING);
        c->AddState({.name = "Idle", .clip = {.length = 1.0f, .loop = true}});
        return c;
    }

    Transform* Point(const char* name, glm::vec3 at) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform()->SetPosition(at);
        return o->GetTransform();
    }

    void MakeButtons() {
        GameObject* b = scene.CreateObject("BuildButton");
        b->AddComponent<Button>();
        b->AddComponent<BuildButton>();
        GameObject* u = scene.CreateObject("UpgradeButton");
        u->AddComponent<Button>();
        u->AddComponent<UpgradeButton>();
    }

    void MakeDiner() {
        diner = scene.CreateObject("Diner")->AddComponent<CustomerManager>();
        diner->crowdModels = {&guest};
        diner->customerColors = colors;
        diner->StartPosition = Point("Start", startAt);
        diner->WaitPosition = Point("Wait", WAIT);
        diner->DespawnPosition = Point("Exit", EXIT);
        diner->spawnInterval = spawnInterval;
        diner->waitTime = waitTime;
        diner->totalMaxCustomers = totalMaxCustomers;
        const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        for (int t = 0; t < TABLES; ++t) {
            Transform* table = Point("Table", glm::vec3(3.0f * static_cast<float>(t), 0.0f, 8.0f));
            for (int s = 0; s < SEATS_PER_TABLE; ++s) {
                Transform* seat = scene.CreateObject("Seat", table->GetGameObject())->GetTransform();
                seat->SetLocalPosition(glm::vec3(s == 0 ? -0.5f : 0.5f, 0.0f, 0.0f));
                seat->SetLocalRotation(turned);
            }
            tables.push_back(table);
            if (t < tableEntries) diner->seatParentsPerTable.emplace_back(table);
        }
    }

    void BuildGuest(GameObject& root) {
        Scene& s = root.GetScene();
        s.CreateObject("Body", &root)->AddComponent<RectRenderer>();
        s.CreateObject("Hat", &root)->AddComponent<RectRenderer>();
        GameObject* mover = agentOnChild ? s.CreateObject("Mover", &root) : &root;
        auto* agent = mover->AddComponent<NavAgent>();
        agent->speed = guestSpeed;
        auto* anim = root.AddComponent<Animator>();
        anim->SetController(controller);
        auto* customer = root.AddComponent<BurgerCustomer>();
        if (guestHasAgent) customer->_agent = agent;
        if (guestHasAnimator) customer->_anim = anim;
        customer->seatYoffset = SEAT_Y_OFFSET;

        GameObject* bar = s.CreateObject("Bar", &root);
        bar->GetTransform()->SetLocalPosition(glm::vec3(0.0f, 2.0f, 0.0f));
        bar->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
        // Hidden in the model, so not counted when the fill is looked for.
        GameObject* badge = s.CreateObject("Badge", bar);
        badge->AddComponent<Image>();
        badge->SetActive(false);
        s.CreateObject("Back", bar)->AddComponent<Image>();
        s.CreateObject("Fill", bar)->AddComponent<Image>();
    }
};
