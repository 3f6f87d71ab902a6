// Poses a shape-drawn miner from its animator every frame: the pick arm swings up and slams
// down at the strike of the dig clip, and the body hops on a level-up. Stands in for the
// skinned animation of the model. Each miner has his own style (phase): he waits at rest for a
// share of the wind-up and raises the pick quicker, lifts it to his own height and sways on his
// own beat, so neighbours never swing in lockstep. The strike itself stays where the clip has
// it, for every phase: it is what pays.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class Transform;

class MinerPose : public Component {
public:
    Ref<Transform> arm;   // rotates about its own origin, the shoulder
    Ref<Transform> body;  // hops
    float strikeTime = 0.55f;
    float restAngle = -25.0f;
    float raisedAngle = 115.0f;
    float strikeAngle = -55.0f;
    // 0..1: this miner's own style (see the top).
    float phase = 0.0f;
    float swayDegrees = 3.0f;
    float swayPerSecond = 0.45f;

    void Start() override;
    void LateUpdate() override;

    // Arm angle in degrees at a normalised time of the dig clip.
    [[nodiscard]] float SwingAngle(float t) const;

private:
    Ref<Animator> animator;
    float swayTime = 0.0f;
};
