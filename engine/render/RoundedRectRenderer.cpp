// Projects the rounded rect; the corner radius scales with the object.
#include "engine/render/RoundedRectRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

// Draws a filled rounded rect by projecting its four local corners and passing them to AddQuad in
// order around the shape. Half the diagonal serves as the culling radius, because no point of the
// rect lies farther from the object's origin.
void RoundedRectRenderer::Draw(RenderContext& ctx) {
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const glm::mat4 m = GetTransform()->LocalToWorldMatrix();
    const glm::vec2 h = size * 0.5f;
    if (!BeginDraw(ctx, Reach(ctx, m, glm::length(h)))) return;
    const glm::vec2 corners[4] = {ToScreen(ctx, m, {-h.x, h.y}), ToScreen(ctx, m, {h.x, h.y}),
                                  ToScreen(ctx, m, {h.x, -h.y}), ToScreen(ctx, m, {-h.x, -h.y})};
    // The smaller scale wins under uneven scaling: a 2 x 1 rect shown as 200 x 50 pixels has
    // scales of 100 and 50, so a radius of 0.2 becomes 10 pixels.
    const float pxPerUnit = std::min(glm::length(corners[1] - corners[0]) / size.x,
                                     glm::length(corners[3] - corners[0]) / size.y);
    AddQuad(ctx, corners, std::max(0.0f, cornerRadius) * pxPerUnit, EffectiveColor());
}
