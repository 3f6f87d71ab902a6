/*
 * Answers questions about a finger by combining its stored positions and age with Touch's
 * threshold, scale and GUI test, or with a camera for rays.
 */
#include "engine/input/Finger.h"

#include "engine/input/Touch.h"
#include "engine/render/Camera.h"

bool Finger::Old() const { return age > Touch::TapThreshold(); }

bool Finger::IsOverGui() const { return Touch::IsOverGui(screenPosition); }

glm::vec2 Finger::GetScaledDelta() const { return GetScreenDelta() / Touch::ScreenScale(); }

glm::vec2 Finger::GetScaledSwipe() const {
    return (screenPosition - startScreenPosition) / Touch::ScreenScale();
}

Ray Finger::GetRay(const Camera& camera) const { return camera.ScreenPointToRay(screenPosition); }
