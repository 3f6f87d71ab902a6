// Fitting a portrait column into the output.
#include "engine/render/PortraitColumn.h"

#include <algorithm>
#include <cmath>

// Fit chooses the column, and LeftSide and RightSide measure what remains beside it, so all three
// need the same output size.
Rect PortraitColumn::Fit(glm::ivec2 output, float maxAspect) {
    const Rect whole{0.0f, 0.0f, static_cast<float>(output.x), static_cast<float>(output.y)};
    if (maxAspect <= 0.0f || output.x <= 0 || output.y <= 0) return whole;
    // At least one pixel, however small the aspect.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(output.y) * maxAspect)));
    if (width >= output.x) return whole;
    // An odd spare pixel goes to the right: 1001 by 1000 at aspect 0.5 leaves 250 and 251.
    const int left = (output.x - width) / 2;
    return {static_cast<float>(left), 0.0f, static_cast<float>(width), static_cast<float>(output.y)};
}

Rect PortraitColumn::LeftSide(glm::ivec2 output, const Rect& column) {
    return {0.0f, 0.0f, std::max(0.0f, column.x), static_cast<float>(output.y)};
}

Rect PortraitColumn::RightSide(glm::ivec2 output, const Rect& column) {
    const float right = column.x + column.width;
    return {right, 0.0f, std::max(0.0f, static_cast<float>(output.x) - right), static_cast<float>(output.y)};
}
