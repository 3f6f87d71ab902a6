#include "engine/ui/UiPainter.h"

Color UiPainter::Tint(Color c) const {
    if (greyed) {
        // Mostly grey, a hint of the colour left so different buttons stay apart.
        const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c = Color::Lerp(c, Color(luma, luma, luma, c.a), 0.85f);
    }
    return c * tint;
}
