// Decoration: turns its object steadily about its own up axis.
#pragma once
#include "engine/core/Component.h"

class SimpleRotator : public Component {
public:
    // Degrees per second (smoothed frame time); the sign gives the direction.
    float rotationSpeed = 0.0f;

    void Update() override;
};
