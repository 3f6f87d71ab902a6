// One declared parameter of an animator controller, with the value each animator starts with.
#pragma once
#include <string>

#include "engine/anim/AnimatorParameterType.h"

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;  // bools only; a trigger always starts cleared
};
