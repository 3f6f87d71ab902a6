// How one canvas's space lands on the screen, worked out once for a pass over its widgets:
// scaled and flipped onto the screen for an overlay, through the object's transform and the
// camera for a world-space canvas.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Rect.h"

class Transform;

struct CanvasProjection {
    bool visible = true;  // false for a world-space canvas that no camera sees
    bool world = false;
    glm::vec2 screenSize{0.0f};
    float scale = 1.0f;  // overlay: pixels per canvas unit
    glm::mat4 canvasToWorld{1.0f};
    CameraView view;

    // x, y in screen pixels (origin top-left, y down); z the depth in front of the camera (0 for
    // an overlay).
    [[nodiscard]] glm::vec3 ToScreen(glm::vec3 canvasPoint) const {
        return glm::vec3(ScreenFromCanvas() * glm::vec4(canvasPoint, 1.0f));
    }
    // The whole mapping as one matrix: canvas space to (screen x, screen y, depth). For a
    // world-space canvas, ScreenFromWorld(view) * canvasToWorld.
    [[nodiscard]] glm::mat4 ScreenFromCanvas() const;
    // The camera's part of it: world space to (screen x, screen y, depth).
    [[nodiscard]] static glm::mat4 ScreenFromWorld(const CameraView& view);
    // Screen bounds of a rect given in a local space that screenFromLocal maps onto the screen.
    [[nodiscard]] static Rect ScreenBounds(const glm::mat4& screenFromLocal, const Rect& local);
    // Screen pixels per local unit (the mean of both axes).
    [[nodiscard]] static float PixelsPerUnit(const glm::mat4& screenFromLocal);

    // A transform's own placement relative to its parent.
    [[nodiscard]] static glm::mat4 LocalMatrix(const Transform& t);
};
