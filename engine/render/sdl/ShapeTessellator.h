// Turns draw-list shapes into coloured triangles for SDL_RenderGeometry. Edges get a one
// pixel feather (inner vertices in colour, outer ones transparent) so circles and slanted
// edges look smooth even on the software renderer, which does no multisampling.
#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

class ShapeTessellator {
public:
    static constexpr float FEATHER = 1.0f;

    // Drops the triangles but keeps the storage.
    void Clear();
    [[nodiscard]] bool Empty() const { return indices.empty(); }

    // rotation in radians, clockwise on screen, about the rect's centre.
    void AddRect(const Rect& rect, float rotation, Color color);
    void AddRoundedRect(const Rect& rect, float radius, float rotation, Color color);
    void AddCircle(glm::vec2 center, float radius, Color color);
    // A ring whose outer edge is at radius.
    void AddRing(glm::vec2 center, float radius, float thickness, Color color);
    // Convex polygon of either winding; colors empty means uniform.
    void AddConvex(std::span<const glm::vec2> points, std::span<const Color> colors, Color uniform);
    // A line strip of the given width (butt ends, mitred joins); colors empty means uniform.
    void AddPolyline(std::span<const glm::vec2> points, std::span<const Color> colors, Color uniform,
                     float width, bool closed);

    // An opaque unrotated rect whose solid interior `hole` (from SolidInterior) is filled by
    // the caller: only the feathered edge and the band between it and the hole are added. The
    // two together cover what AddRect does, with the same edge, and with no seam inside where
    // a rasteriser misses pixels along the edges its triangles share.
    void AddRectBorder(const Rect& rect, const Rect& hole, Color color);
    // The whole pixels an unrotated feathered rect covers at full alpha; empty when none.
    [[nodiscard]] static Rect SolidInterior(const Rect& rect);

    // Enough segments that the chord stays within a quarter pixel of the circle.
    [[nodiscard]] static int CircleSegments(float radius);

    [[nodiscard]] const std::vector<SDL_Vertex>& Vertices() const { return vertices; }
    [[nodiscard]] const std::vector<int>& Indices() const { return indices; }

    // Unrotated with every edge on a pixel boundary: needs no feather.
    [[nodiscard]] static bool IsPixelAligned(const Rect& r);
    // Fill opaque convex interiors twice, across each other, for rasterisers that leave gaps
    // along shared triangle edges (the software renderer).
    bool coverSeams = false;

private:
    void Compact(std::span<const glm::vec2> points, std::span<const Color> colors, Color uniform,
                 bool closed);
    // Pushes the inner (coloured) and outer (transparent) feather ring of a convex polygon,
    // alternating, from the compacted points; false when there is nothing to draw.
    bool FeatherRing(std::span<const glm::vec2> points, std::span<const Color> colors, Color uniform);
    // The quads between the inner and outer ring of n points pushed from base.
    void FeatherQuads(int base, int n);
    static void RectCorners(const Rect& rect, float rotation, glm::vec2 (&corners)[4]);
    void ArcPoints(glm::vec2 center, float radius, float from, float to, int segments);
    void PushVertex(glm::vec2 p, const SDL_Color& c);
    void PushQuad(int a, int b, int c, int d);
    // Triangles filling the convex ring of n inner vertices that starts at index base.
    void ZigZag(int base, int n, int start);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Scratch, reused between shapes.
    std::vector<glm::vec2> path;
    std::vector<glm::vec2> pts;
    std::vector<SDL_Color> cols;
    std::vector<glm::vec2> normals;
};
