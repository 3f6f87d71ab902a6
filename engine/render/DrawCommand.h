// One entry of a DrawList. Plain data so building a list is a copy into a vector; vertex,
// colour and text payloads live in the list's shared arenas and are referenced by range.
#pragma once
#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"

enum class DrawKind : uint8_t { Rect, RoundedRect, Circle, Polygon, Polyline, Text };

// World is drawn first, then the UI overlay on top of it, whatever the depths.
enum class DrawPass : uint8_t { World = 0, Overlay = 1 };

struct DrawCommand {
    static constexpr uint8_t PER_VERTEX_COLOR = 1;  // Polygon/Polyline: colours come from Colors()
    static constexpr uint8_t CLOSED = 2;            // Polyline: last point joins the first

    DrawKind kind = DrawKind::Rect;
    DrawPass pass = DrawPass::World;
    uint8_t flags = 0;
    float z = 0.0f;         // larger is farther, drawn first
    int32_t clip = -1;      // index into DrawList::Clips(), -1 for none
    Color color;            // fill, ring or line colour; the uniform colour of text
    Rect rect;              // Rect, RoundedRect, Text box; a Circle's bounding square
    float rotation = 0.0f;  // Rect, RoundedRect: radians about the centre, clockwise on screen
    float radius = 0.0f;    // RoundedRect corner radius; Circle radius
    float width = 0.0f;     // Circle ring thickness (0 = filled); Polyline width; Text pixel size
    uint32_t first = 0;     // Polygon/Polyline: first point (and colour); Text: first byte
    uint32_t count = 0;     // number of points or bytes
    TextStyle text;         // Text only

    [[nodiscard]] bool Has(uint8_t flag) const { return (flags & flag) != 0; }
    [[nodiscard]] glm::vec2 Center() const { return rect.Center(); }
};
