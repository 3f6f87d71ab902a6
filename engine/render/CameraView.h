// A camera's projection frozen for one frame: renderers project thousands of points through
// it without walking the camera's transform chain each time.
//
// Screen space is the draw list's: pixels, origin top-left, y down. Depth is the distance in
// front of the camera along its forward axis (+z for an unrotated camera).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 screenSize{540.0f, 960.0f};
    float pixelsPerUnit = 96.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // x, y in screen pixels, z the depth.
    [[nodiscard]] glm::vec3 WorldToScreen(glm::vec3 world) const {
        const glm::vec3 local = inverseRotation * (world - position);
        return {screenSize.x * 0.5f + local.x * pixelsPerUnit, screenSize.y * 0.5f - local.y * pixelsPerUnit,
                local.z};
    }
    // screen.z is the depth of the point wanted.
    [[nodiscard]] glm::vec3 ScreenToWorld(glm::vec3 screen) const {
        const glm::vec3 local{(screen.x - screenSize.x * 0.5f) / pixelsPerUnit,
                              (screenSize.y * 0.5f - screen.y) / pixelsPerUnit, screen.z};
        return position + rotation * local;
    }
    [[nodiscard]] glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    [[nodiscard]] bool InDepthRange(float depth) const { return depth >= nearClip && depth <= farClip; }
};
