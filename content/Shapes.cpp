/*
 * Puts shape renderers into the scene, with one new child object per call. The builders go through
 * the local Child helper, which creates the object under its parent and places it, then fill in
 * the renderer's fields and return a pointer so the caller can adjust it further. Ring builds on
 * Circle, and Group stops at the bare object. Shade touches no scene and just computes a colour.
 */
#include "content/Shapes.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectRenderer.h"
#include "engine/render/RoundedRectRenderer.h"

namespace {
// The parent's own scene creates the object, so callers need no scene of their own; position is
// relative to the parent.
GameObject& Child(GameObject& parent, const std::string& name, glm::vec3 position) {
    GameObject* o = parent.GetScene().CreateObject(name, &parent);
    o->GetTransform()->SetLocalPosition(position);
    return *o;
}
}  // namespace

GameObject& Shapes::Group(GameObject& parent, const std::string& name, glm::vec3 position) {
    return Child(parent, name, position);
}

RectRenderer* Shapes::Rect(GameObject& parent, const std::string& name, glm::vec3 position, glm::vec2 size,
                           Color color, int order) {
    auto* r = Child(parent, name, position).AddComponent<RectRenderer>();
    r->size = size;
    r->color = color;
    r->sortingOrder = order;
    return r;
}

RoundedRectRenderer* Shapes::Rounded(GameObject& parent, const std::string& name, glm::vec3 position,
                                     glm::vec2 size, float radius, Color color, int order) {
    auto* r = Child(parent, name, position).AddComponent<RoundedRectRenderer>();
    r->size = size;
    r->cornerRadius = radius;
    r->color = color;
    r->sortingOrder = order;
    return r;
}

CircleRenderer* Shapes::Circle(GameObject& parent, const std::string& name, glm::vec3 position, float radius,
                               Color color, int order) {
    auto* r = Child(parent, name, position).AddComponent<CircleRenderer>();
    r->radius = radius;
    r->color = color;
    r->sortingOrder = order;
    return r;
}

CircleRenderer* Shapes::Ring(GameObject& parent, const std::string& name, glm::vec3 position, float radius,
                             float width, Color color, int order) {
    // A ring is a circle with a ring width, so it keeps Circle's placement and order rules.
    CircleRenderer* r = Circle(parent, name, position, radius, color, order);
    r->ringWidth = width;
    return r;
}

PolygonRenderer* Shapes::Polygon(GameObject& parent, const std::string& name, glm::vec3 position,
                                 std::vector<glm::vec2> points, Color color, int order) {
    auto* r = Child(parent, name, position).AddComponent<PolygonRenderer>();
    r->points = std::move(points);
    r->color = color;
    r->sortingOrder = order;
    return r;
}

LineRenderer* Shapes::Line(GameObject& parent, const std::string& name, glm::vec3 position,
                           std::vector<glm::vec3> points, float width, Color color, int order) {
    auto* r = Child(parent, name, position).AddComponent<LineRenderer>();
    r->positions = std::move(points);
    r->width = width;
    // Both ends get the same colour, so the line shows no gradient.
    r->startColor = r->endColor = color;
    r->sortingOrder = order;
    return r;
}

Color Shapes::Shade(Color c, float f) {
    // Below 1 the channel is scaled towards black, from 1 up it moves towards white: 0.8 at f =
    // 0.5 gives 0.4, 0.6 at f = 1.25 gives 0.6 + 0.4 * 0.25 = 0.7. At f = 1 it stays unchanged.
    auto ch = [f](float v) { return std::clamp(f < 1.0f ? v * f : v + (1.0f - v) * (f - 1.0f), 0.0f, 1.0f); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
