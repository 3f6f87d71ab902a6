// An orthographic camera looking along its forward axis (+z unrotated): the view the world
// pass is drawn from and the ray a finger casts into the world. Screen points are in the draw
// list's pixels (origin top-left, y down).
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"

class Scene;

class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // Half the view's height in world units; the width follows from the screen's aspect.
    float orthographicSize = 5.0f;
    // Fit to the screen's shape, each 0 when unused: a screen too narrow to show minHalfWidth
    // world units either side of the centre at orthographicSize shows more height instead, and
    // one wide enough to show more than maxHalfWidth shows less height (the world's art ends
    // there). The minimum wins when both cannot hold.
    float minHalfWidth = 0.0f;
    float maxHalfWidth = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    // Layers drawn by this camera, one bit per layer.
    uint32_t cullingMask = 0xFFFFFFFFu;

    // The first active and enabled camera tagged "MainCamera", else the first active and
    // enabled one (in the order they were enabled), in the current scene or the one given;
    // nullptr when there is none.
    [[nodiscard]] static Camera* Main();
    [[nodiscard]] static Camera* Main(const Scene& scene);

    // Every active and enabled camera of every scene, in the order they were enabled.
    [[nodiscard]] static const std::vector<Camera*>& AllEnabled();
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // The pixel size of the screen drawn to; the render system sets it every frame.
    void SetScreenSize(glm::vec2 pixels) { screenSize = pixels; }
    [[nodiscard]] glm::vec2 ScreenSize() const { return screenSize; }
    [[nodiscard]] float Aspect() const { return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f; }
    [[nodiscard]] float PixelsPerUnit() const;
    // Half the view's height as seen on the current screen: orthographicSize fitted to the
    // half-width limits.
    [[nodiscard]] float ViewHalfHeight() const;

    // x, y in screen pixels; z the depth in front of the camera.
    [[nodiscard]] glm::vec3 WorldToScreen(glm::vec3 world) const { return View().WorldToScreen(world); }
    // screen.z is the depth in front of the camera of the point wanted.
    [[nodiscard]] glm::vec3 ScreenToWorld(glm::vec3 screen) const { return View().ScreenToWorld(screen); }
    // From the near plane under the screen point, along the camera's forward axis.
    [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screen) const;
    [[nodiscard]] bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
    }

    // The projection as of now.
    [[nodiscard]] CameraView View() const;

private:
    glm::vec2 screenSize{540.0f, 960.0f};
};
