#include "game/hints/SweepHand.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SweepHand::Update() {
    // Unscaled: the hand keeps moving whatever the game's time scale does.
    phase = std::fmod(phase + Time::UnscaledDeltaTime() / period, 1.0f);
    const float angle = phase * glm::two_pi<float>();
    Transform* t = GetTransform();
    glm::vec3 p = t->GetLocalPosition();
    p.x = -halfWidth * std::cos(angle);
    p.y = -dip * std::fabs(std::sin(angle));
    t->SetLocalPosition(p);
}
