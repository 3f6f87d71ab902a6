// Where a portrait game sits on an output of any shape: the whole output while it is no wider
// than maxAspect (width over height), else a column of that aspect, full height, centred, with
// the sides left to a backdrop.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Rect.h"

class PortraitColumn {
public:
    // Whole pixels, so the column's edges fall on pixel boundaries; maxAspect <= 0 keeps the
    // whole output.
    [[nodiscard]] static Rect Fit(glm::ivec2 output, float maxAspect);
    // The parts of the output left and right of column (empty when it fills the output).
    [[nodiscard]] static Rect LeftSide(glm::ivec2 output, const Rect& column);
    [[nodiscard]] static Rect RightSide(glm::ivec2 output, const Rect& column);
};
