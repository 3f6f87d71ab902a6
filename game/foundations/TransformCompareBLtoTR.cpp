// Bottom-left to top-right ordering of transforms.
#include "game/foundations/TransformCompareBLtoTR.h"

#include "engine/core/Transform.h"

int TransformCompareBLtoTR::Compare(const Transform* a, const Transform* b) const {
    const float ay = a->GetPosition().y;
    const float by = b->GetPosition().y;
    // Height outranks x: (5, 1) comes before (0, 2). Heights are compared exactly, so 1.0 and
    // 1.001 are two rows, and x decides just between equal ones.
    if (ay < by) return -1;
    if (ay > by) return 1;
    return CompareXPos(a, b);
}

int TransformCompareBLtoTR::CompareXPos(const Transform* a, const Transform* b) const {
    const float ax = a->GetPosition().x;
    const float bx = b->GetPosition().x;
    if (ax < bx) return -1;
    if (ax > bx) return 1;
    return 0;
}
