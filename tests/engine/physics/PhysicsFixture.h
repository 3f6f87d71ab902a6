// A scene with the physics system running, builders for the usual bodies and a component that
// logs the trigger events its object receives.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using Log = std::vector<std::string>;

// Appends "<self>+<other>" on enter and "<self>-<other>" on exit to a shared log.
class TriggerLog : public Component {
public:
    // Keeps the pointer, so several listeners can write to one log and the order of events between
    // them stays visible. It must not be null, as Note uses it unchecked.
    explicit TriggerLog(Log* l) : log(l) {}
    void OnTriggerEnter(Collider& other) override { Note('+', other); }
    void OnTriggerExit(Collider& other) override { Note('-', other); }

    // Optional hook, run on enter only and after the event is logged, so whatever it does comes
    // later in the log.
    std::function<void(Collider&)> onEnter;
    // Stays true once any event has arrived during a running step.
    bool sawStepRunning = false;

private:
    void Note(char sign, Collider& other) {
        log->push_back(GetGameObject()->name + sign + other.GetGameObject()->name);
        if (PhysicsScene* w = PhysicsScene::Find(GetScene())) sawStepRunning |= w->IsStepping();
        if (sign == '+' && onEnter) onEnter(other);
    }
    Log* log;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Sixty frames make one simulated second.
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        // Settings and layer names are global, so they are cleared before the test adds its own,
        // and again in TearDown for whichever test runs next.
        Time::Reset();
        Physics::ResetSettings();
        Layers::Reset();
        engine.AddSystem(&physics);
    }
    void TearDown() override {
        Physics::ResetSettings();
        Layers::Reset();
    }

    Scene& Here() { return engine.GetScene(); }
    PhysicsScene* World() { return PhysicsScene::Find(Here()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(DT);
    }
    // Steps until pred holds or maxFrames pass; true when it held.
    bool FramesUntil(const std::function<bool()>& pred, int maxFrames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // last check after the loop covers the final step.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine.Step(DT);
        }
        return pred();
    }

    GameObject* Ball(const std::string& name, glm::vec2 at, float radius = 0.25f, bool trigger = false) {
        GameObject* o = Here().CreateObject(name);
        o->GetTransform()->SetPosition(glm::vec3(at, 0.0f));
        // The body is what makes a ball fall. Block adds only a collider, so blocks stay where
        // they are put and serve as floors and trigger areas.
        o->AddComponent<Rigidbody>();
        auto* c = o->AddComponent<CircleCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return o;
    }
    GameObject* Block(const std::string& name, glm::vec2 center, glm::vec2 size, bool trigger = false) {
        GameObject* o = Here().CreateObject(name);
        o->GetTransform()->SetPosition(glm::vec3(center, 0.0f));
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    // Returns the component so that a test can set onEnter or read sawStepRunning.
    TriggerLog* Listen(GameObject* o) { return o->AddComponent<TriggerLog>(&log); }
    static float Y(GameObject* o) { return o->GetTransform()->GetPosition().y; }

    PhysicsWorld physics;  // outlives the engine, which still calls it while closing
    Engine engine;
    Log log;
};
