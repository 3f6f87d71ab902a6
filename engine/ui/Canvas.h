// The root of a piece of UI. A screen overlay canvas covers the screen and lays its widgets
// out in canvas units: it keeps a reference resolution (1080 x 1920, a full-HD portrait phone)
// and scales it to the actual screen by matching its width, its height or a blend of the two.
// A world-space canvas is a rect of `size` canvas units centred on its object, placed in the
// world by that object's transform (usually scaled down: 0.01 makes 100 canvas units one world
// unit) and drawn by the camera with the world.
//
// A CanvasScaler on the canvas object, when there is one, decides an overlay's scale instead
// of referenceResolution and matchWidthOrHeight, and insets the rect its widgets anchor to.
//
// Canvas space, for both kinds: x right, y up, origin at the canvas centre, like the world.
// An overlay canvas ignores its own transform, and its widgets' transforms hold canvas units,
// not world positions: to reach a HUD widget from the world, take its ScreenRect() through
// Camera::ScreenToWorld. Overlay canvases are drawn over the world, higher sortOrder in front;
// canvases do not nest (an inner one is part of the outer).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasProjection.h"

class Camera;
class CanvasScaler;

enum class CanvasRenderMode : uint8_t { ScreenOverlay, WorldSpace };

class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
    // Overlay: the layout resolution and how it follows the screen: 0 matches the width, 1 the
    // height, values between blend the two (geometrically).
    glm::vec2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float matchWidthOrHeight = 0.0f;
    // Among overlay canvases, higher is drawn in front and takes touches first.
    int sortOrder = 0;
    // World space: the canvas rect in canvas units, and the camera it is seen by (the scene's
    // main camera when empty).
    glm::vec2 size{100.0f, 100.0f};
    Ref<Camera> worldCamera;

    [[nodiscard]] bool IsWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    // Overlay: screen pixels per canvas unit.
    [[nodiscard]] float ScaleFactor() const;
    // The canvas size in canvas units (for an overlay, the screen's).
    [[nodiscard]] glm::vec2 CanvasSize() const;
    // The canvas rect in canvas space (min corner and size).
    [[nodiscard]] Rect LocalRect() const;
    // The rect the canvas's widgets are laid out in: LocalRect() inside the scaler's safe
    // inset (the whole canvas without one).
    [[nodiscard]] Rect LayoutRect() const;
    // How canvas space maps to the screen now. Overlays use the touch screen's size; a
    // world-space canvas uses its camera, or mainView when it has none (the view a frame is
    // being drawn with), or the scene's main camera.
    [[nodiscard]] CanvasProjection Project(const CameraView* mainView = nullptr) const;
    // A canvas-space point on the screen, in pixels (origin top-left, y down).
    [[nodiscard]] glm::vec2 CanvasToScreen(glm::vec3 canvasPoint) const {
        return glm::vec2(Project().ToScreen(canvasPoint));
    }

    // The layout the UI keeps of this canvas between its passes (see CanvasLayout).
    [[nodiscard]] CanvasLayout& KeptLayout() { return keptLayout; }

    // Active and enabled canvases, in the order they were enabled.
    [[nodiscard]] static const std::vector<Canvas*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] const CanvasScaler* Scaler() const;

    CanvasLayout keptLayout;
};
