// Reading order of scene objects by world position: the highest row first, each row from left
// to right. Exact float comparisons, so a row must stand at exactly one height.
#pragma once

class Transform;

class TransformCompareTLtoBR {
public:
    // -1 when a comes first, +1 when b does, 0 when neither (same x and y; z takes no part).
    [[nodiscard]] int Compare(const Transform* a, const Transform* b) const;
    // Left first.
    [[nodiscard]] int CompareXPos(const Transform* a, const Transform* b) const;
    // Strict order for the standard sorts.
    [[nodiscard]] bool operator()(const Transform* a, const Transform* b) const { return Compare(a, b) < 0; }
};
