// Projects the rect's corners through the object's transform.
#include "engine/render/RectRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

// Lays the rect out around its pivot at the object's origin and hands its four projected corners
// to AddQuad.
void RectRenderer::Draw(RenderContext& ctx) {
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    const glm::vec2 lo = -pivot * size, hi = (glm::vec2(1.0f) - pivot) * size;
    // The larger extent on each axis bounds every corner: size (6, 8), centred, gives length (3,
    // 4) = 5.
    if (!BeginDraw(ctx, Reach(ctx, m, glm::length(glm::max(glm::abs(lo), glm::abs(hi)))))) return;
    const glm::vec2 corners[4] = {ToScreen(ctx, m, {lo.x, hi.y}), ToScreen(ctx, m, {hi.x, hi.y}),
                                  ToScreen(ctx, m, {hi.x, lo.y}), ToScreen(ctx, m, {lo.x, lo.y})};
    AddQuad(ctx, corners, 0.0f, EffectiveColor());
}
