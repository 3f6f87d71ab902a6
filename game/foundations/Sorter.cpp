// Sorting transforms with the two position comparers.
#include "game/foundations/Sorter.h"

#include <algorithm>

#include "game/foundations/TransformCompareBLtoTR.h"
#include "game/foundations/TransformCompareTLtoBR.h"

std::span<Transform*> Sorter::SortFromTopLeftToBottomRight(std::span<Transform*> transforms) {
    std::sort(transforms.begin(), transforms.end(), TransformCompareTLtoBR{});
    return transforms;
}

std::span<Transform*> Sorter::SortFromBottomLeftToTopRight(std::span<Transform*> transforms) {
    // The comparer reads positions through both pointers on each comparison, so the span must hold
    // no null, and a NaN coordinate would break the strict order std::sort relies on.
    std::sort(transforms.begin(), transforms.end(), TransformCompareBLtoTR{});
    return transforms;
}
