// The hand of the sweep hint: slides its object to and fro along local x, easing at the ends
// the way a finger sweeps, and dips a little while it moves.
#pragma once
#include "engine/core/Component.h"

class SweepHand : public Component {
public:
    // Half the slide, in local units, and the seconds of one sweep there and back.
    float halfWidth = 3.0f;
    float period = 2.4f;
    float dip = 0.15f;

    void Update() override;

private:
    float phase = 0.0f;
};
