/*
 * Works out how canvas units relate to the screen and keeps the list of enabled canvases. An
 * overlay gets one scale factor, from its scaler or its own reference resolution, and its size and
 * rects follow from that. A world-space canvas skips the scaling and is projected through a camera
 * view instead.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace {
std::vector<Canvas*>& Registry() {
    // Created on first use, so it exists however early a canvas is enabled.
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

float Canvas::ScaleFactor() const {
    if (IsWorldSpace()) return 1.0f;
    const glm::vec2 screen = Touch::ScreenSize();
    if (const CanvasScaler* scaler = Scaler()) return scaler->ScaleFor(screen);
    // A zero or negative size has no usable logarithm or ratio, so the scale falls back to 1.
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending in log space: halfway between a 2x and a 0.5x fit is 1x, not 1.25x.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

const CanvasScaler* Canvas::Scaler() const {
    const CanvasScaler* scaler = GetGameObject()->GetComponent<CanvasScaler>();
    return scaler && scaler->IsActiveAndEnabled() ? scaler : nullptr;
}

// A 540-pixel-wide screen at scale 0.5 is 1080 units wide.
glm::vec2 Canvas::CanvasSize() const { return IsWorldSpace() ? size : Touch::ScreenSize() / ScaleFactor(); }

Rect Canvas::LocalRect() const {
    const glm::vec2 s = CanvasSize();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

Rect Canvas::LayoutRect() const {
    // A disabled scaler counts as none, because Scaler() returns null for it.
    const CanvasScaler* scaler = IsWorldSpace() ? nullptr : Scaler();
    if (!scaler) return LocalRect();
    return CanvasScaler::Inset(LocalRect(), scaler->InsetsFor(Touch::ScreenSize()));
}

CanvasProjection Canvas::Project(const CameraView* mainView) const {
    CanvasProjection p;
    p.screenSize = Touch::ScreenSize();
    if (!IsWorldSpace()) {
        p.scale = ScaleFactor();
        return p;
    }
    p.world = true;
    p.canvasToWorld = GetTransform()->LocalToWorldMatrix();
    if (const Camera* camera = worldCamera.Get()) {
        p.view = camera->View();
    } else if (mainView) {
        p.view = *mainView;
    } else if (const Camera* main = Camera::Main(GetScene())) {
        p.view = main->View();
    } else {
        // Without a camera there is no view to project with, so the result is marked as not
        // visible.
        p.visible = false;
    }
    return p;
}

const std::vector<Canvas*>& Canvas::Active() { return Registry(); }

void Canvas::OnEnable() { Registry().push_back(this); }

// The list holds plain pointers, so a canvas has to leave it here before it is destroyed.
void Canvas::OnDisable() { std::erase(Registry(), this); }
