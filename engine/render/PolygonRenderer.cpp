// Projects every point through the object's transform.
#include "engine/render/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

// Sizes the reach given to BeginDraw from the point farthest from the object's origin, then
// projects the points into the context's buffers, which are cleared before each use, and adds them
// with one tint or with tinted vertex colours.
void PolygonRenderer::Draw(RenderContext& ctx) {
    if (points.size() < 3) return;
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    float farthest = 0.0f;
    // Compares squared lengths, leaving a single root: (3, 4) gives 25, so 5.
    for (const glm::vec2& p : points) farthest = std::max(farthest, glm::dot(p, p));
    if (!BeginDraw(ctx, Reach(ctx, m, std::sqrt(farthest)))) return;
    ctx.points.clear();
    for (const glm::vec2& p : points) ctx.points.push_back(ToScreen(ctx, m, p));
    const Color tint = EffectiveColor();
    if (vertexColors.empty()) {
        ctx.list.AddPolygon(ctx.points, tint);
        return;
    }
    ctx.colors.clear();
    for (size_t i = 0; i < points.size(); ++i)
        ctx.colors.push_back(tint * (i < vertexColors.size() ? vertexColors[i] : vertexColors.back()));
    ctx.list.AddPolygon(ctx.points, ctx.colors);
}
