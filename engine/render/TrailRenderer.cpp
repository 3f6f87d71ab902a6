// Point recording, ageing and the faded strip.
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

// Leaves a fading ribbon behind a moving object. LateUpdate drops the points older than the
// trail's lifetime and, while emitting, records a new one once the object has moved far enough;
// Draw projects what remains into a coloured polyline. With emission off, the recorded points go
// on ageing until none are left.
void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    // Points are appended in time order, so the expired ones are all at the front and the search
    // can stop at the first live one.
    const auto expired = std::find_if(points.begin(), points.end(), [&](const Point& p) {
        return now - p.time < static_cast<double>(time);
    });
    points.erase(points.begin(), expired);
    if (!emitting) return;
    const glm::vec3 here = GetTransform()->GetPosition();
    if (points.empty() || glm::distance(points.back().position, here) >= minVertexDistance) {
        points.push_back(Point{here, now});
    }
}

void TrailRenderer::OnDisable() {
    // The base call takes this renderer out of AllEnabled().
    Renderer::OnDisable();
    Clear();
}

void TrailRenderer::Draw(RenderContext& ctx) {
    // No reach is passed, since the ribbon can be on screen while the object itself is off it.
    // Rejecting a zero time also protects the division below.
    if (time <= 0.0f || width <= 0.0f || !BeginDraw(ctx)) return;
    const double now = Time::TimeSinceStart();
    const Color tint = EffectiveColor();
    ctx.points.clear();
    ctx.colors.clear();
    auto add = [&](glm::vec3 world, double recorded) {
        // With a time of 2, a point recorded 0.5 seconds ago has age 0.25, a quarter of the way to
        // endColor.
        const float age = std::clamp(static_cast<float>((now - recorded) / time), 0.0f, 1.0f);
        ctx.points.push_back(glm::vec2(ctx.view.WorldToScreen(world)));
        ctx.colors.push_back(tint * Color::Lerp(startColor, endColor, age));
    };
    for (const Point& p : points) add(p.position, p.time);
    // The head follows the object between recorded points, so the ribbon never lags behind it.
    if (emitting) add(GetTransform()->GetPosition(), now);
    if (ctx.points.size() < 2) return;
    ctx.list.AddPolyline(ctx.points, width * ctx.view.pixelsPerUnit, ctx.colors);
}
