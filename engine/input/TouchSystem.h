// Runs the touch step of the frame (step 4): ages the fingers by the unscaled frame time,
// applies what was fed since the last frame and raises the finger events.
#pragma once
#include "engine/core/EngineSystem.h"

class TouchSystem : public EngineSystem {
public:
    void Input(Scene& scene) override;
};
