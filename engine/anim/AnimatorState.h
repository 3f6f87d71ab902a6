// A state of an animator controller: the clip it plays and how fast.
#pragma once
#include <string>

#include "engine/anim/AnimationClip.h"

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    // Playback rate of the state, before the parameter and the animator's own speed.
    float speed = 1.0f;
    // Name of a float parameter multiplied into the rate; empty for none.
    std::string speedParameter;
};
