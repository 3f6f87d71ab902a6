/*
 * Draws a tinted rect, square or rounded, cut to its fill from the left; nothing is drawn when the
 * fill, the rect or the tinted alpha comes to nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/ui/UiPainter.h"

void Image::Draw(UiPainter& painter) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const Rect& r = painter.ScreenRect();
    if (fill <= 0.0f || r.IsEmpty()) return;
    const Color c = painter.Tint(color);
    if (c.a <= 0.0f) return;
    DrawList& list = painter.Target();
    const Rect filled{r.x, r.y, r.width * fill, r.height};
    // Capped at half the shorter side, so a 200x40 pixel bar asking for 30 gets 20 and ends in
    // half circles.
    const float radius = std::min(cornerRadius * painter.PixelsPerUnit(), 0.5f * std::min(r.width, r.height));
    if (radius <= 0.0f) {
        list.AddRect(filled, c);
        return;
    }
    if (fill >= 1.0f) {
        list.AddRoundedRect(r, radius, c);
        return;
    }
    // The whole rounded shape cut at the fill line, so a bar keeps its rounded ends.
    list.SetClip(filled);
    list.AddRoundedRect(r, radius, c);
    list.ClearClip();
}
