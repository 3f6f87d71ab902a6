// A jump from one state (or from any state) to another, taken when its conditions hold. Jumps
// are immediate: the target state starts at normalised time 0, nothing is blended.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

struct AnimatorTransition {
    // Source state; empty means any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time, the transition also waits until the source state has played that many
    // passes of its clip (1 = the end of the first pass; a clip that does not loop stops at 1).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions only: whether the transition may restart the state it leads to.
    bool canTransitionToSelf = true;
};
