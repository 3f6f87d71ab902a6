// How a text command sits in its rect and how it is dressed: alignment, wrapping, bold and an
// outline that keeps numbers readable over busy backgrounds.
#pragma once
#include <cstdint>

#include "engine/render/Color.h"

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool bold = false;
    // Break lines at spaces to fit the rect's width (explicit '\n' always breaks).
    bool wrap = false;
    // Pixels of outline around each glyph; 0 draws none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
};
