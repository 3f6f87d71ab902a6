// Sizes a screen-overlay canvas for the screen it is shown on and keeps its layout clear of the
// phone's unsafe edges (rounded corners, a notch, the home bar). Put it on the canvas object;
// without one the canvas keeps its own width/height match.
//
// ShorterSide scales the reference layout by the screen's shorter side over the reference's
// (a portrait phone by its width, a landscape window by its height), so the HUD never grows
// with the longer side; and never by more than the longer sides allow, so on a screen less
// tall than the reference (a 3:4 tablet) the HUD takes no larger share of the height than it
// does at 9:16 and leaves the world between its bars as much room. MatchWidthOrHeight blends the two fits by
// matchWidthOrHeight (0 the width, 1 the height), like the canvas on its own.
//
// The safe inset, in canvas units, narrows the rect the canvas's widgets are anchored to. Only
// screens at least as tall as insetFromAspect (height over width) get it: the phones with a
// notch and a home bar are the tall ones, and the reference 9:16 layout stays as it is.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

enum class CanvasScaleMode : uint8_t { ShorterSide, MatchWidthOrHeight };

struct SafeInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class CanvasScaler : public Component {
public:
    CanvasScaleMode mode = CanvasScaleMode::ShorterSide;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    SafeInsets safeInsets;
    // Height over width from which the inset applies; 0 applies it on every screen.
    float insetFromAspect = 0.0f;

    // Screen pixels per canvas unit on a screen of this size.
    [[nodiscard]] float ScaleFor(glm::vec2 screen) const;
    // The inset that applies on a screen of this size, in canvas units.
    [[nodiscard]] SafeInsets InsetsFor(glm::vec2 screen) const;
    // A canvas-space rect (centred, y up) narrowed by the insets.
    [[nodiscard]] static Rect Inset(const Rect& rect, const SafeInsets& insets);
};
