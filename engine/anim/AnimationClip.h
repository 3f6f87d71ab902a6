// What a state plays: a length in seconds, whether it loops, and its timed events. Shapes are
// not part of a clip; renderers read the animator's normalised time and pose themselves.
#pragma once
#include <vector>

#include "engine/anim/AnimationEvent.h"

struct AnimationClip {
    float length = 1.0f;  // seconds at speed 1; must be > 0
    bool loop = true;     // a clip that does not loop holds its end
    std::vector<AnimationEvent> events;
};
