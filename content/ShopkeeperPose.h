// Poses a shape-drawn shopkeeper from the animator on its object: a slow breathing bob while
// idle, and a hop with both arms thrown up when a sale pays out ("celebrate").
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class Transform;

class ShopkeeperPose : public Component {
public:
    Ref<Transform> body;
    Ref<Transform> leftArm;  // rotate about their shoulders
    Ref<Transform> rightArm;
    float hopHeight = 0.28f;

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Animator> animator;
    float idleClock = 0.0f;
};
