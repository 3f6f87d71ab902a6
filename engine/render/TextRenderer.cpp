// Projects the text's box and converts its size to pixels.
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

void TextRenderer::Draw(RenderContext& ctx) {
    if (text.empty() || fontSize <= 0.0f || !BeginDraw(ctx)) return;
    const glm::vec3 scale = GetTransform()->GetLossyScale();
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.y)) * ctx.view.pixelsPerUnit;
    const glm::vec2 center(ctx.view.WorldToScreen(GetTransform()->GetPosition()));
    const float pixelSize = fontSize * s;
    if (pixelSize < 1.0f) return;  // too small to read or rasterise
    ctx.list.AddText(text, Rect::FromCenter(center, size * s), pixelSize, EffectiveColor(), style);
}
