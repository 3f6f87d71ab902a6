// Pointer events from window space into the viewport's.
#include "engine/input/ViewportPointerFilter.h"

#include <algorithm>

void ViewportPointerFilter::SetViewport(const Rect& v, float ppp) {
    viewport = v;
    pixelsPerPoint = ppp > 0.0f ? ppp : 1.0f;
}

std::optional<PointerEvent> ViewportPointerFilter::Filter(const PointerEvent& event) {
    // Looked up before the viewport test, so an ignored finger that slides inside stays ignored;
    // its lift frees the id for a fresh press.
    const auto it = std::find(ignored.begin(), ignored.end(), event.fingerId);
    if (it != ignored.end()) {
        if (event.kind == PointerEvent::Kind::Up) ignored.erase(it);
        return std::nullopt;
    }
    const float px = event.x * pixelsPerPoint, py = event.y * pixelsPerPoint;
    // Only a press is judged by place, and an empty viewport lets every press through.
    if (event.kind == PointerEvent::Kind::Down && !viewport.IsEmpty() && !viewport.Contains({px, py})) {
        ignored.push_back(event.fingerId);
        return std::nullopt;
    }
    PointerEvent out = event;
    float x = px - viewport.x, y = py - viewport.y;
    if (!viewport.IsEmpty()) {
        // Just inside the far edges: Rect::Contains leaves them to the next rect.
        x = std::clamp(x, 0.0f, std::max(0.0f, viewport.width - 1.0f));
        // In a viewport 960 high, 1000 becomes 959. The inner max keeps the upper bound from
        // falling below zero, which std::clamp does not allow.
        y = std::clamp(y, 0.0f, std::max(0.0f, viewport.height - 1.0f));
    }
    out.x = x / pixelsPerPoint;
    out.y = y / pixelsPerPoint;
    return out;
}
