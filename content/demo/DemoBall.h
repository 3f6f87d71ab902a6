// A ball of the demo's tray. It falls as a dynamic body, takes the tray colour while the tray's
// trigger holds it, and when a sweep collects it leaves the simulation, flies to the coin
// counter with a trail and goes back to the pool; the spawner drops it again from there.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

class CircleRenderer;
class Collider;
class DemoCoins;
class Rigidbody;
class TrailRenderer;

class DemoBall : public Component {
public:
    Color fallingColor = Color::White();
    Color trayColor = Color::Gold();
    float flightSeconds = 0.55f;
    int value = 25;  // coins a collected ball brings

    [[nodiscard]] bool InTray() const { return inTray; }
    [[nodiscard]] bool IsCollected() const { return collected; }
    // Called by the tray's trigger as the ball enters and leaves it.
    void SetInTray(bool value);
    // Leaves the simulation and flies to target (world), paying coins on arrival, then goes
    // back to the pool. Does nothing when already collected.
    void Collect(glm::vec3 target, DemoCoins* coins);
    // Back in play as a falling ball at its current position (after the pool hands it out).
    void Drop();

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Paint();

    Ref<CircleRenderer> body;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<TrailRenderer> trail;
    Ref<DemoCoins> coins;
    glm::vec3 flightFrom{0.0f};
    glm::vec3 flightTo{0.0f};
    float flightTime = 0.0f;
    bool inTray = false;
    bool collected = false;
};
