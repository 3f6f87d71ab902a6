// Brings a window's pointer events into the viewport the game is drawn in (a portrait column
// on a wide window): positions become relative to the viewport, a finger that goes down
// outside it is ignored until it is lifted, and one that strays out after going down inside is
// held at the viewport's edge so it still moves and lifts where the game can see it.
#pragma once
#include <optional>
#include <vector>

#include "engine/render/PointerEvent.h"
#include "engine/render/Rect.h"

class ViewportPointerFilter {
public:
    // viewport in output pixels; pixelsPerPoint converts the events' points to those pixels.
    void SetViewport(const Rect& viewport, float pixelsPerPoint);

    // The event as the game should get it (still in points), or nothing.
    [[nodiscard]] std::optional<PointerEvent> Filter(const PointerEvent& event);

private:
    Rect viewport;
    float pixelsPerPoint = 1.0f;
    std::vector<int> ignored;  // fingers that went down outside
};
