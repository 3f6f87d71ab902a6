// Puts the camera at the bottom of the dug mine when the play scene starts, so a returning
// player sees the newest layer and the collect tray. Starts after DigManager has restored the
// deepest layer.
#pragma once
#include "engine/core/Component.h"

class CameraStartPosition : public Component {
public:
    // The same margin the camera scroll adds to its lower bound.
    float minYoffset = 0.0f;

    void Start() override;
};
