// A named moment of a clip. Each animator playing the clip raises its own event of that name
// (Animator::ClipEvent) when its playback passes the moment.
#pragma once
#include <string>

struct AnimationEvent {
    // Normalised clip time in [0, 1]: 0 is the first instant of a pass, 1 its last.
    float time = 0.0f;
    std::string function;
};
