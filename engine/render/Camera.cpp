// Orthographic projection and the main-camera lookup.
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

// Built on first use, so it is ready whatever order static objects are initialised in. The
// pointers do not own their cameras.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

const std::vector<Camera*>& Camera::AllEnabled() { return Enabled(); }

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

// Covers a camera destroyed while still listed; erasing one that is already gone does nothing.
Camera::~Camera() { std::erase(Enabled(), this); }

Camera* Camera::Main() {
    const Scene* scene = Scene::Current();
    return scene ? Main(*scene) : nullptr;
}

// The first tagged camera in enabling order wins, otherwise the first enabled one of this scene.
// Null when none qualifies.
Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (&c->GetScene() != &scene || c->GetGameObject()->IsDestroying()) continue;
        if (c->GetGameObject()->CompareTag(MAIN_CAMERA_TAG)) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::ViewHalfHeight() const {
    float halfHeight = orthographicSize;
    const float aspect = Aspect();
    if (aspect <= 0.0f) return halfHeight;
    // Half width is half height times aspect, so a width limit becomes a height by division. Size
    // 5 at aspect 2 with a maximum of 8 gives 4. The minimum comes later and wins a conflict.
    if (maxHalfWidth > 0.0f) halfHeight = std::min(halfHeight, maxHalfWidth / aspect);
    if (minHalfWidth > 0.0f) halfHeight = std::max(halfHeight, minHalfWidth / aspect);
    return halfHeight;
}

float Camera::PixelsPerUnit() const {
    const float halfHeight = ViewHalfHeight();
    // A screen 1080 high with half height 5 gives 108 pixels per unit.
    return halfHeight > 0.0f ? screenSize.y / (2.0f * halfHeight) : 1.0f;
}

CameraView Camera::View() const {
    CameraView v;
    const Transform* t = GetTransform();
    v.position = t->GetPosition();
    v.rotation = t->GetRotation();
    v.inverseRotation = glm::inverse(v.rotation);
    v.screenSize = screenSize;
    v.pixelsPerUnit = PixelsPerUnit();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    return v;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const CameraView v = View();
    // Orthographic rays are parallel, so only the origin depends on the screen point.
    return Ray{v.ScreenToWorld(glm::vec3(screen, nearClipPlane)), glm::normalize(v.Forward())};
}
