// A line (or block) of rich text in its rect: the tag "<sprite=0>" draws the gold coin inline.
// Labels let touches through by default, so a floating number never blocks the play field.
#pragma once
#include <string>

#include "engine/render/Color.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Widget.h"

class TextLabel : public Widget {
public:
    std::string text;
    // Pixel size of the font, in canvas units.
    float fontSize = 48.0f;
    Color color = Color::White();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool bold = false;
    // Break lines at spaces to fit the rect's width.
    bool wrap = false;
    // Outline thickness in canvas units, for numbers over busy backgrounds; 0 draws none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();

    void Draw(UiPainter& painter) override;
};
