// A street for the crowd tests: a fresh engine stepped with a fixed dt, the start, cashier and exit
// points on one line at the walkers' height, a crowd manager with four colours, and a walker model
// shaped like the game's: a body renderer (not the first child), a hat that keeps its own look,
// and a hidden bag whose first child holds three coloured parts (a second child, a tag, does not).
// Without a SurfaceManager in the scene nothing spawns until InitializeCustomers().
#pragma once
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RectRenderer.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerLogic.h"
#include "game/foundations/SceneInstance.h"

class CrowdRig : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr glm::vec3 START{-6.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 CASHIER{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 EXIT{6.0f, 0.0f, 0.0f};
    static constexpr glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

    void SetUp() override {
        Time::Reset();
        Random::Seed(11);
        SceneInstance<CrowdManager>::Reset();
        controller = MakeController();
        for (int i = 0; i < 4; ++i)
            colors.push_back(Material::Create("color" + std::to_string(i), Color::White()));
        crowd = scene.CreateObject("Crowd")->AddComponent<CrowdManager>();
        crowd->crowdModels = {&walker};
        crowd->StartPosition = Point("Start", START);
        crowd->BuyPosition = Point("Cashier", CASHIER);
        crowd->DespawnPosition = Point("Exit", EXIT);
        crowd->spawnInterval = 1.0f;
        crowd->waitTime = 2.0f;
        crowd->maxActiveCustomers = 3;
        crowd->customerColors = colors;
    }
    void TearDown() override { SceneInstance<CrowdManager>::Reset(); }

    static std::shared_ptr<const AnimatorController> MakeController() {
        auto c = std::make_shared<AnimatorController>();
        // No transitions: a trigger reads as set until the passer-by resets it.
        c->AddTrigger("Walk");
        c->AddTrigger("Idle");
        c->AddTrigger("Buy");
        c->AddState({.name = "Stand", .clip = {.length = 1.0f, .loop = true}});
        return c;
    }

    Transform* Point(const char* name, glm::vec3 at) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform()->SetPosition(at);
        return o->GetTransform();
    }

    void BuildWalker(GameObject& root) {
        Scene& s = root.GetScene();
        auto* agent = root.AddComponent<NavAgent>();
        agent->speed = walkerSpeed;
        auto* anim = root.AddComponent<Animator>();
        anim->SetController(controller);
        auto* logic = root.AddComponent<CustomerLogic>();
        if (walkerHasAgent) logic->_agent = agent;
        if (walkerHasAnimator) logic->_anim = anim;
        s.CreateObject("Body", s.CreateObject("Empty", &root))->AddComponent<RectRenderer>();
        s.CreateObject("Hat", &root)->AddComponent<RectRenderer>();
        GameObject* bag = s.CreateObject("Bag", &root);
        GameObject* parts = s.CreateObject("Parts", bag);
        GameObject* front = s.CreateObject("Front", parts);
        front->AddComponent<RectRenderer>();
        s.CreateObject("Strap", front)->AddComponent<RectRenderer>();
        s.CreateObject("Side", parts)->AddComponent<RectRenderer>();
        s.CreateObject("Tag", bag)->AddComponent<RectRenderer>();
        bag->SetActive(false);
        logic->bagTransform = bag->GetTransform();
    }

    // A walker put on the street by hand (not counted by the manager); it starts next frame.
    CustomerLogic* Place(glm::vec3 at) {
        return scene.Instantiate(walker, at, IDENTITY)->GetComponent<CustomerLogic>();
    }

    [[nodiscard]] std::vector<CustomerLogic*> Walkers() const { return scene.FindAll<CustomerLogic>(); }
    [[nodiscard]] static Animator& AnimOf(const CustomerLogic* c) { return *c->GetComponent<Animator>(); }
    [[nodiscard]] static NavAgent& AgentOf(const CustomerLogic* c) { return *c->GetComponent<NavAgent>(); }
    [[nodiscard]] static glm::vec3 PositionOf(const CustomerLogic* c) {
        return c->GetTransform()->GetPosition();
    }
    [[nodiscard]] static bool Trigger(const CustomerLogic* c, const char* name) {
        return AnimOf(c).GetBool(name);
    }
    [[nodiscard]] static GameObject& BagOf(const CustomerLogic* c) {
        return *c->GetGameObject()->FindChild("Bag");
    }
    // Front, Strap, Side: the bag's coloured parts in hierarchy order.
    [[nodiscard]] static std::vector<Renderer*> BagParts(const CustomerLogic* c) {
        return BagOf(c).FindChild("Parts")->GetComponentsInChildren<Renderer>(true);
    }
    [[nodiscard]] static Renderer& RendererNamed(const CustomerLogic* c, const std::string& name) {
        for (Renderer* r : c->GetGameObject()->GetComponentsInChildren<Renderer>(true))
            if (r->GetGameObject()->name == name) return *r;
        throw std::runtime_error("no renderer " + name);
    }
    [[nodiscard]] bool IsColor(const std::shared_ptr<Material>& m) const {
        for (const auto& c : colors)
            if (c == m) return true;
        return false;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(DT);
    }
    // Steps until done() holds after a frame; the frames it took, or -1 after limit frames.
    template <class Done>
    int StepUntil(Done done, int limit = 60 * FRAMES_PER_SECOND) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }

    float walkerSpeed = 3.5f;
    bool walkerHasAgent = true;
    bool walkerHasAnimator = true;
    std::shared_ptr<const AnimatorController> controller;
    std::vector<std::shared_ptr<Material>> colors;
    Template walker{"Walker", [this](GameObject& root) { BuildWalker(root); }};
    Engine engine;
    Scene& scene = engine.GetScene();
    CrowdManager* crowd = nullptr;
};
