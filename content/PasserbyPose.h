// Poses a shape-drawn passer-by from its animator and its walk: legs and arms swing while
// walking, stand still while waiting, and a hand reaches over the counter while buying. The
// model faces the way the navigation agent moves by flipping, since the flat figure cannot turn
// about the vertical axis the way a solid one would.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class NavAgent;
class Transform;

class PasserbyPose : public Component {
public:
    Ref<Transform> model;  // flipped in x to face the walk
    Ref<Transform> body;   // bobs
    Ref<Transform> frontLeg;
    Ref<Transform> backLeg;
    Ref<Transform> arm;
    float strideHz = 2.2f;

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Animator> animator;
    Ref<NavAgent> agent;
    float facing = 1.0f;
    float walkPhase = 0.0f;
};
