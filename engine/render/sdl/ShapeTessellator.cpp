// Feathered triangulation of convex fills and thick line strips.
#include "engine/render/sdl/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace {

// Appends triangles for filled shapes and lines to one shared vertex and index list, which grows
// until Clear, so several shapes can go out in one batch. Rounded rects, circles and rings are
// first turned into points in path, then handed to AddConvex or AddPolyline; a pixel-aligned rect
// skips that and goes in as a single quad. AddConvex and AddPolyline run Compact to fill pts and
// cols, then derive normals and emit vertices. These scratch vectors are overwritten by later
// shapes, so nothing may rely on their contents between calls.
constexpr float PI = 3.14159265358979f;
// A join's miter may stretch to twice the half-width (turns up to 120 degrees); sharper turns
// are cut rather than spiking out, which matters for jittery trails.
constexpr float MAX_MITER_INV_LEN2 = 4.0f;

SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Keeps red, green and blue, because fading towards transparent black would leave a dark rim
// around light shapes.
SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

// Offset for a corner between two edges with unit normals n0 and n1, long enough that both offset
// edges keep their full distance. For (1,0) and (0,1) the average is (0.5,0.5), its squared length
// 0.5, and doubling it gives (1,1).
glm::vec2 Miter(glm::vec2 n0, glm::vec2 n1) {
    glm::vec2 dm = (n0 + n1) * 0.5f;
    const float d2 = glm::dot(dm, dm);
    // Nearly opposite normals average to almost zero; skipping the division leaves a tiny offset
    // instead of a huge or infinite one.
    if (d2 > 1e-6f) dm *= std::min(1.0f / d2, MAX_MITER_INV_LEN2);
    return dm;
}

glm::vec2 EdgeNormal(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    const float len = std::sqrt(glm::dot(d, d));
    // The edge direction (1,0) gives (0,-1), which is up on screen. A zero-length edge gives a
    // zero normal instead of NaN.
    return len > 0.0f ? glm::vec2(d.y, -d.x) / len : glm::vec2(0.0f);
}

}  // namespace

void ShapeTessellator::Clear() {
    vertices.clear();
    indices.clear();
}

int ShapeTessellator::CircleSegments(float radius) {
    if (radius <= 1.0f) return 8;
    // A chord spanning 2*PI/n strays from the circle by radius * (1 - cos(PI/n)); setting that to
    // 0.25 and solving for n gives this formula. Radius 50 yields 31.4, rounded up to 32. At very
    // large radii the cap of 512 takes precedence over the quarter pixel.
    const int n = static_cast<int>(std::ceil(PI / std::acos(1.0f - 0.25f / radius)));
    return std::clamp(n, 8, 512);
}

void ShapeTessellator::PushVertex(glm::vec2 p, const SDL_Color& c) {
    vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0.0f, 0.0f}});
}

void ShapeTessellator::PushQuad(int a, int b, int c, int d) {
    // Corners must be passed in order around the quad, which is split along the diagonal from a to
    // c.
    indices.insert(indices.end(), {a, b, c, c, d, a});
}

void ShapeTessellator::Compact(std::span<const glm::vec2> points, std::span<const Color> colors,
                               Color uniform, bool closed) {
    // Repeated points have no direction and would break the normals; trails record them
    // whenever their object stands still.
    pts.clear();
    cols.clear();
    const SDL_Color u = ToSdl(uniform);
    for (size_t i = 0; i < points.size(); ++i) {
        if (!pts.empty()) {
            const glm::vec2 d = points[i] - pts.back();
            // The limit is a distance of 0.001 pixel from the last kept point, not the previous
            // input point, so many tiny steps add up until one is kept.
            if (glm::dot(d, d) < 1e-6f) continue;
        }
        pts.push_back(points[i]);
        // Skipped points skip their colour too, which keeps pts and cols the same length. Points
        // past the end of colors take the uniform one.
        cols.push_back(i < colors.size() ? ToSdl(colors[i]) : u);
    }
    // A closing point equal to the first would make the wrap-around edge zero-length.
    if (closed && pts.size() > 2) {
        const glm::vec2 d = pts.back() - pts.front();
        if (glm::dot(d, d) < 1e-6f) {
            pts.pop_back();
            cols.pop_back();
        }
    }
}

void ShapeTessellator::ZigZag(int base, int n, int start) {
    // Zig-zag between the two chains that leave the start vertex, rather than a fan from it: the
    // same number of triangles, but slabs instead of slivers. The software rasteriser walks each
    // triangle's bounding box, and a fan's slivers have boxes up to half the shape's. Inner ring
    // vertex k of the shape is base + 2k.
    auto at = [&](int k) { return base + 2 * ((k + start) % n); };
    // The two ends close in on each other by one vertex per triangle, giving n - 2 triangles. For
    // n = 5 and start 0 they are (0,1,4), (1,3,4) and (1,2,3).
    int a = 0, b = n - 1;
    for (bool fromA = true; b - a >= 2; fromA = !fromA) {
        if (fromA) {
            indices.insert(indices.end(), {at(a), at(a + 1), at(b)});
            ++a;
        } else {
            indices.insert(indices.end(), {at(a), at(b - 1), at(b)});
            --b;
        }
    }
}

bool ShapeTessellator::FeatherRing(std::span<const glm::vec2> points, std::span<const Color> colors,
                                   Color uniform) {
    Compact(points, colors, uniform, true);
    const size_t n = pts.size();
    if (n < 3) return false;
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = pts[i], b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-6f) return false;
    const float outward = area > 0.0f ? 1.0f : -1.0f;
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) normals[i] = EdgeNormal(pts[i], pts[(i + 1) % n]) * outward;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 dm = Miter(normals[(i + n - 1) % n], normals[i]) * (FEATHER * 0.5f);
        PushVertex(pts[i] - dm, cols[i]);
        PushVertex(pts[i] + dm, Transparent(cols[i]));
    }
    return true;
}

void ShapeTessellator::FeatherQuads(int base, int n) {
    for (int i = 0; i < n; ++i) {
        const int in0 = base + 2 * i, in1 = base + 2 * ((i + 1) % n);
        PushQuad(in0, in1, in1 + 1, in0 + 1);
    }
}

void ShapeTessellator::AddConvex(std::span<const glm::vec2> points, std::span<const Color> colors,
                                 Color uniform) {
    const int base = static_cast<int>(vertices.size());
    if (!FeatherRing(points, colors, uniform)) return;
    const int m = static_cast<int>(pts.size());
    ZigZag(base, m, 0);
    const auto sameOpaque = [&](const SDL_Color& c) {
        return c.a == 255 && c.r == cols[0].r && c.g == cols[0].g && c.b == cols[0].b;
    };
    if (coverSeams && m >= 4 && std::all_of(cols.begin(), cols.end(), sameOpaque)) {
        // Some software rasterisers leave pixels on an edge two triangles share uncovered. A
        // plain opaque interior is filled a second time, cut across the first, so no seam shows
        // (a gradient would blend differently, a translucent fill would darken).
        ZigZag(base, m, m / 4);
    }
    FeatherQuads(base, m);
}

void ShapeTessellator::AddPolyline(std::span<const glm::vec2> points, std::span<const Color> colors,
                                   Color uniform, float width, bool closed) {
    Compact(points, colors, uniform, closed);
    const size_t m = pts.size();
    if (m < 2 || width <= 0.0f) return;
    // Closing a two-point line would draw the same segment again on its way back.
    if (closed && m < 3) closed = false;
    const size_t segments = closed ? m : m - 1;
    normals.resize(segments);
    for (size_t s = 0; s < segments; ++s) normals[s] = EdgeNormal(pts[s], pts[(s + 1) % m]);

    const bool thick = width > FEATHER;
    // Thinner than the feather: draw a feather-wide line at reduced alpha instead.
    const float halfInner = thick ? (width - FEATHER) * 0.5f : 0.0f;
    // Width 5 gives 2 and 3: a solid core 4 wide with a fading pixel on each side, so half alpha
    // falls at 2.5, the true edge.
    const float halfOuter = halfInner + FEATHER;
    // Width 0.5 keeps its centre vertex at half alpha, so 255 becomes 128, fading out one pixel to
    // either side.
    const float alphaScale = thick ? 1.0f : width / FEATHER;
    const int perPoint = thick ? 4 : 3;

    const int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < m; ++i) {
        glm::vec2 dm;
        // The ends of an open line have a single neighbouring segment and use its normal
        // unchanged, which makes them square.
        if (!closed && i == 0) {
            dm = normals[0];
        } else if (!closed && i == m - 1) {
            dm = normals[segments - 1];
        } else {
            dm = Miter(normals[(i + segments - 1) % segments], normals[i % segments]);
        }
        SDL_Color c = cols[i];
        const SDL_Color clear = Transparent(c);
        if (thick) {
            PushVertex(pts[i] + dm * halfOuter, clear);
            PushVertex(pts[i] + dm * halfInner, c);
            PushVertex(pts[i] - dm * halfInner, c);
            PushVertex(pts[i] - dm * halfOuter, clear);
        } else {
            c.a = static_cast<Uint8>(std::lround(c.a * alphaScale));
            PushVertex(pts[i] + dm * halfOuter, clear);
            PushVertex(pts[i], c);
            PushVertex(pts[i] - dm * halfOuter, clear);
        }
    }
    for (size_t s = 0; s < segments; ++s) {
        const int a = base + static_cast<int>(s) * perPoint;
        // The modulo leads the last segment of a closed line back to the first point's vertices.
        const int b = base + static_cast<int>((s + 1) % m) * perPoint;
        for (int k = 0; k + 1 < perPoint; ++k) PushQuad(a + k, b + k, b + k + 1, a + k + 1);
    }
}

bool ShapeTessellator::IsPixelAligned(const Rect& r) {
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    // The far edges are tested as well: x = 10 with width 5.5 starts on a pixel boundary but ends
    // between two.
    return whole(r.x) && whole(r.y) && whole(r.x + r.width) && whole(r.y + r.height);
}

void ShapeTessellator::RectCorners(const Rect& rect, float rotation, glm::vec2 (&corners)[4]) {
    const glm::vec2 c = rect.Center();
    const glm::vec2 h = rect.Size() * 0.5f;
    corners[0] = {-h.x, -h.y};
    corners[1] = {h.x, -h.y};
    corners[2] = {h.x, h.y};
    corners[3] = {-h.x, h.y};
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    for (glm::vec2& p : corners) p = c + glm::vec2(p.x * cs - p.y * sn, p.x * sn + p.y * cs);
}

void ShapeTessellator::AddRect(const Rect& rect, float rotation, Color color) {
    if (rotation == 0.0f && IsPixelAligned(rect)) {
        // Edges on pixel boundaries need no feather; panels and backgrounds stay crisp.
        if (rect.IsEmpty()) return;
        const SDL_Color c = ToSdl(color);
        const int base = static_cast<int>(vertices.size());
        PushVertex(rect.Position(), c);
        PushVertex({rect.x + rect.width, rect.y}, c);
        PushVertex(rect.Max(), c);
        PushVertex({rect.x, rect.y + rect.height}, c);
        PushQuad(base, base + 1, base + 2, base + 3);
        return;
    }
    glm::vec2 corners[4];
    RectCorners(rect, rotation, corners);
    AddConvex(corners, {}, color);
}

Rect ShapeTessellator::SolidInterior(const Rect& rect) {
    // The feather's inner edge is half a pixel inside the rect; whole pixels from there in.
    const float half = FEATHER * 0.5f;
    const float x0 = std::ceil(rect.x + half), y0 = std::ceil(rect.y + half);
    const float x1 = std::floor(rect.x + rect.width - half), y1 = std::floor(rect.y + rect.height - half);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void ShapeTessellator::AddRectBorder(const Rect& rect, const Rect& hole, Color color) {
    glm::vec2 corners[4];
    RectCorners(rect, 0.0f, corners);
    const int base = static_cast<int>(vertices.size());
    // The same feathered edge as AddRect's, vertex for vertex.
    if (!FeatherRing(corners, {}, color)) return;
    const int m = static_cast<int>(pts.size());
    if (m != 4) {  // a degenerate rect: no interior to leave out
        ZigZag(base, m, 0);
        FeatherQuads(base, m);
        return;
    }
    // The band from the feather's inner edge to a pixel inside the hole. Overlapping the
    // hole's fill costs nothing (both are the same opaque colour) and leaves no seam for a
    // rasteriser that samples pixel corners.
    const float inset = std::min({1.0f, hole.width * 0.5f, hole.height * 0.5f});
    const SDL_Color c = ToSdl(color);
    const int h = static_cast<int>(vertices.size());
    PushVertex({hole.x + inset, hole.y + inset}, c);
    PushVertex({hole.x + hole.width - inset, hole.y + inset}, c);
    PushVertex({hole.x + hole.width - inset, hole.y + hole.height - inset}, c);
    PushVertex({hole.x + inset, hole.y + hole.height - inset}, c);
    // The ring's corners come in the rect's order (top-left, clockwise on screen), as the
    // hole's do; inner ring vertex k is base + 2k.
    for (int k = 0; k < 4; ++k) {
        const int i0 = base + 2 * k, i1 = base + 2 * ((k + 1) % 4);
        const int h0 = h + k, h1 = h + (k + 1) % 4;
        PushQuad(i0, i1, h1, h0);
        if (coverSeams) PushQuad(i1, h1, h0, i0);
    }
    FeatherQuads(base, 4);
}

// Appends to path without clearing it and includes both end angles, so it adds segments + 1
// points. The count must not be zero.
void ShapeTessellator::ArcPoints(glm::vec2 center, float radius, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        path.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

void ShapeTessellator::AddRoundedRect(const Rect& rect, float radius, float rotation, Color color) {
    // A 100x40 rect with radius 30 is cut to 20 and becomes a pill; the arcs then meet in shared
    // points, which Compact drops.
    radius = std::min(radius, std::min(rect.width, rect.height) * 0.5f);
    if (radius < 0.5f) {
        AddRect(rect, rotation, color);
        return;
    }
    const int seg = std::max(2, CircleSegments(radius) / 4);
    const float l = rect.x + radius, t = rect.y + radius;
    const float r = rect.x + rect.width - radius, b = rect.y + rect.height - radius;
    path.clear();
    // The arcs run clockwise on screen from the left edge, and the straight sides arise between
    // the end of one arc and the start of the next.
    ArcPoints({l, t}, radius, PI, 1.5f * PI, seg);
    ArcPoints({r, t}, radius, 1.5f * PI, 2.0f * PI, seg);
    ArcPoints({r, b}, radius, 0.0f, 0.5f * PI, seg);
    ArcPoints({l, b}, radius, 0.5f * PI, PI, seg);
    if (rotation != 0.0f) {
        const glm::vec2 c = rect.Center();
        const float cs = std::cos(rotation), sn = std::sin(rotation);
        for (glm::vec2& p : path) {
            const glm::vec2 d = p - c;
            p = c + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
    }
    AddConvex(path, {}, color);
}

void ShapeTessellator::AddCircle(glm::vec2 center, float radius, Color color) {
    if (radius <= 0.0f) return;
    const int n = CircleSegments(radius);
    path.clear();
    // Stops one step short of a full turn because AddConvex closes the shape itself: with n = 8
    // the points run from 0 to 315 degrees.
    ArcPoints(center, radius, 0.0f, 2.0f * PI * static_cast<float>(n - 1) / static_cast<float>(n), n - 1);
    AddConvex(path, {}, color);
}

void ShapeTessellator::AddRing(glm::vec2 center, float radius, float thickness, Color color) {
    if (thickness <= 0.0f || thickness >= radius) {
        AddCircle(center, radius, color);
        return;
    }
    // The stroke is centred on its path, so radius 20 and thickness 4 put the path at 18 and the
    // ring between 16 and 20.
    const float mid = radius - thickness * 0.5f;
    const int n = CircleSegments(radius);
    path.clear();
    ArcPoints(center, mid, 0.0f, 2.0f * PI * static_cast<float>(n - 1) / static_cast<float>(n), n - 1);
    AddPolyline(path, {}, color, thickness, true);
}
