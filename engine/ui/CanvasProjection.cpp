/*
 * Builds the affine matrices that take canvas or world space to screen pixels plus depth, and
 * measures rects through them; callers multiply LocalMatrix onto ScreenFromCanvas level by level
 * to reach a nested widget.
 */
#include "engine/ui/CanvasProjection.h"

#include <algorithm>

#include "engine/core/Transform.h"

glm::mat4 CanvasProjection::ScreenFromCanvas() const {
    // Screen x grows right and y down from the top-left corner; the canvas or the view is centred.
    glm::mat4 m(1.0f);
    if (!world) {
        m[0][0] = scale;
        m[1][1] = -scale;
        m[2][2] = 0.0f;  // overlays have no depth
        m[3] = glm::vec4(screenSize * 0.5f, 0.0f, 1.0f);
        return m;
    }
    return ScreenFromWorld(view) * canvasToWorld;
}

// With 100 pixels per unit, a 1080 x 1920 screen and an unrotated camera at (0, 0, -10), world
// point (1, 2, 0) lands on (640, 760) with depth 10.
glm::mat4 CanvasProjection::ScreenFromWorld(const CameraView& view) {
    glm::mat4 m(1.0f);
    m[0][0] = view.pixelsPerUnit;
    m[1][1] = -view.pixelsPerUnit;
    m[3] = glm::vec4(view.screenSize * 0.5f, 0.0f, 1.0f);
    glm::mat4 fromWorld = glm::mat4_cast(view.inverseRotation);
    fromWorld[3] = glm::vec4(-(view.inverseRotation * view.position), 1.0f);
    return m * fromWorld;
}

// Takes the minimum and maximum over all four corners, since the y flip swaps top and bottom; a
// rotated rect gets its enclosing upright box.
Rect CanvasProjection::ScreenBounds(const glm::mat4& screenFromLocal, const Rect& local) {
    const glm::vec2 origin(screenFromLocal[3]), ax(screenFromLocal[0]), ay(screenFromLocal[1]);
    const glm::vec2 a = origin + ax * local.x + ay * local.y;
    const glm::vec2 across = ax * local.width, up = ay * local.height;
    const glm::vec2 b = a + across, c = a + up, d = b + up;
    return Rect::FromMinMax(glm::min(glm::min(a, b), glm::min(c, d)),
                            glm::max(glm::max(a, b), glm::max(c, d)));
}

float CanvasProjection::PixelsPerUnit(const glm::mat4& screenFromLocal) {
    return 0.5f * (glm::length(glm::vec2(screenFromLocal[0])) + glm::length(glm::vec2(screenFromLocal[1])));
}

// Scaling the rotation's columns applies scale first, then rotation, then translation.
glm::mat4 CanvasProjection::LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.GetLocalRotation());
    const glm::vec3 s = t.GetLocalScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t.GetLocalPosition(), 1.0f);
    return m;
}
