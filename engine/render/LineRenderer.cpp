// Projects the strip and spreads the colour gradient over its points.
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

void LineRenderer::Draw(RenderContext& ctx) {
    if (positions.size() < 2 || width <= 0.0f || !BeginDraw(ctx)) return;
    const glm::mat4 m = useWorldSpace ? glm::mat4(1.0f) : GetTransform()->LocalToWorldMatrix();
    const Color tint = EffectiveColor();
    ctx.points.clear();
    ctx.colors.clear();
    const size_t n = positions.size();
    for (size_t i = 0; i < n; ++i) {
        ctx.points.push_back(glm::vec2(ctx.view.WorldToScreen(glm::vec3(m * glm::vec4(positions[i], 1.0f)))));
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        ctx.colors.push_back(tint * Color::Lerp(startColor, endColor, t));
    }
    const float px = width * ctx.view.pixelsPerUnit;
    if (loop) {
        // A closed strip has one colour; the gradient would jump where the ends meet.
        ctx.list.AddPolyline(ctx.points, px, tint * startColor, true);
    } else if (startColor == endColor) {
        ctx.list.AddPolyline(ctx.points, px, tint * startColor, false);
    } else {
        ctx.list.AddPolyline(ctx.points, px, ctx.colors);
    }
}
