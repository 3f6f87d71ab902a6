// A touch or mouse event as a window reports it, free of any platform type, for the input
// module to turn into fingers. The mouse is finger 0; touch fingers are numbered from 1.
#pragma once
#include <cstdint>

struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up };

    Kind kind = Kind::Down;
    int fingerId = 0;
    // Window coordinates in points (origin top-left, y down); multiply by the backend's pixel
    // scale for draw-list pixels.
    float x = 0.0f;
    float y = 0.0f;
};
