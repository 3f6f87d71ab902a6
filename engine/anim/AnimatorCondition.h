// One test a transition needs to pass; all of a transition's conditions must hold together.
#pragma once
#include <string>

#include "engine/anim/AnimatorConditionMode.h"

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;  // Greater and Less only
};
