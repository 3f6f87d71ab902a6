/*
 * Draws the label's text through the painter, with font size and outline turned from canvas units
 * to pixels.
 */
#include "engine/ui/TextLabel.h"

#include "engine/render/DrawList.h"
#include "engine/ui/UiPainter.h"

void TextLabel::Draw(UiPainter& painter) {
    if (text.empty()) return;
    const Color c = painter.Tint(color);
    if (c.a <= 0.0f) return;
    const float ppu = painter.PixelsPerUnit();
    const float pixelSize = fontSize * ppu;
    if (pixelSize <= 0.0f) return;
    TextStyle style;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.bold = bold;
    style.wrap = wrap;
    style.outlineWidth = outlineWidth * ppu;
    // The outline fades with the text: an outline alpha of 0.5 on text shown at 0.5 gives 0.25.
    style.outlineColor = painter.Tint(outlineColor).WithAlpha(outlineColor.a * c.a);
    painter.Target().AddText(text, painter.ScreenRect(), pixelSize, c, style);
}
