// Projects the centre and scales the radius to pixels.
#include "engine/render/CircleRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

// Scales the radius by the larger of the absolute x and y scales and by the view's pixelsPerUnit,
// then adds a ring or a disc: radius 0.5 at scale (2, -3) and 96 pixels per unit gives 144.
void CircleRenderer::Draw(RenderContext& ctx) {
    if (radius <= 0.0f) return;
    const glm::vec3 scale = GetTransform()->GetLossyScale();
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.y)) * ctx.view.pixelsPerUnit;
    if (!BeginDraw(ctx, radius * s)) return;
    const glm::vec2 center(ctx.view.WorldToScreen(GetTransform()->GetPosition()));
    if (ringWidth > 0.0f) {
        ctx.list.AddRing(center, radius * s, ringWidth * s, EffectiveColor());
    } else {
        ctx.list.AddCircle(center, radius * s, EffectiveColor());
    }
}
