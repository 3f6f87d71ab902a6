// One live particle as a particle system hands it out and takes it back. Positions are world
// positions (systems simulate in world space).
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Color.h"

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};        // world units per second
    float remainingLifetime = 0.0f;  // seconds; the particle dies when it reaches 0
    float startLifetime = 0.0f;
    Color color = Color::White();  // its own colour; colour over lifetime multiplies it
    float size = 0.1f;             // diameter in world units
};
