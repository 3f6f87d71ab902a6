// In-place ordering of object transforms by screen position, used to number the mine's ore
// nodes in reading order.
#pragma once
#include <span>

class Transform;

class Sorter {
public:
    Sorter() = delete;

    // Highest row first, each row left to right. Not stable: transforms at the same x and y
    // come out in no defined order. Returns the same elements.
    static std::span<Transform*> SortFromTopLeftToBottomRight(std::span<Transform*> transforms);
    // Lowest row first, each row left to right.
    static std::span<Transform*> SortFromBottomLeftToTopRight(std::span<Transform*> transforms);
};
