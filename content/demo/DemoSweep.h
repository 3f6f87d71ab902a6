// Collects the demo balls a finger sweeps over, as the game's looting does: every frame a
// finger is down (one that did not start on the UI), a sphere cast along the camera ray
// through it picks the balls on the ball layer, and each one flies to the coin counter. A ring
// with a trail follows the finger meanwhile.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

class DemoCoins;
class Finger;
class GameObject;

class DemoSweep : public Component {
public:
    float radius = 0.3f;  // world units around the finger's ray
    float maxDistance = 100.0f;
    LayerMask mask = LayerMask::Everything();
    Ref<DemoCoins> coins;
    Ref<GameObject> cursor;  // shown under a sweeping finger
    float cursorZ = -1.0f;

    [[nodiscard]] int Collected() const { return collected; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void FingerDown(Finger& finger);
    void FingerUpdate(Finger& finger);
    void FingerUp(Finger& finger);
    [[nodiscard]] bool Sweeps(const Finger& finger) const;

    int collected = 0;
    int finger = -1;  // the finger sweeping, -1 for none
};
