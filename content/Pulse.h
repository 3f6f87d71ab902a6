// Breathes its object's scale and, optionally, spins it: glows, highlights, fever auras.
#pragma once
#include "engine/core/Component.h"

class Pulse : public Component {
public:
    float speed = 6.0f;    // radians per second
    float amount = 0.12f;  // share of the scale
    float baseScale = 1.0f;
    float spin = 0.0f;  // degrees per second

    void Update() override;

private:
    float phase = 0.0f;
    float angle = 0.0f;
};
