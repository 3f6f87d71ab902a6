// The overlay canvas's fit to the screen and its safe area.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    if (mode == CanvasScaleMode::ShorterSide) {
        const float shorter =
            std::min(screen.x, screen.y) / std::min(referenceResolution.x, referenceResolution.y);
        const float longer =
            std::max(screen.x, screen.y) / std::max(referenceResolution.x, referenceResolution.y);
        return std::min(shorter, longer);
    }
    // Blending in log space: halfway between a 2x and a 0.5x fit is 1x, not 1.25x.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

SafeInsets CanvasScaler::InsetsFor(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {};
    // A hair of slack so a screen of exactly insetFromAspect gets it despite rounding.
    if (insetFromAspect > 0.0f && screen.y / screen.x < insetFromAspect - 1e-4f) return {};
    return safeInsets;
}

Rect CanvasScaler::Inset(const Rect& r, const SafeInsets& in) {
    const float width = std::max(0.0f, r.width - in.left - in.right);
    const float height = std::max(0.0f, r.height - in.top - in.bottom);
    return {r.x + in.left, r.y + in.bottom, width, height};
}
