// Poses a shape-drawn miner from its animator every frame: the pick arm swings up and slams
// down at the strike of the dig clip, and the body hops on a level-up. Stands in for the
// skinned animation of the model.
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

    void Start() override;
    void LateUpdate() override;

    // Arm angle in degrees at a normalised time of the dig clip.
    [[nodiscard]] float SwingAngle(float t) const;

private:
    Ref<Animator> animator;
};
