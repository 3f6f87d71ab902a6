// A filled rectangle, optionally with rounded corners, that can be shown partly filled from the
// left: a progress bar is an Image whose fillAmount follows the progress.
#pragma once
#include "engine/render/Color.h"
#include "engine/ui/Widget.h"

class Image : public Widget {
public:
    Image() { raycastTarget = true; }

    Color color = Color::White();
    // Corner radius in canvas units; 0 draws square corners.
    float cornerRadius = 0.0f;
    // Share of the rect drawn, from its left edge; clamped to 0..1 when drawn.
    float fillAmount = 1.0f;

    void Draw(UiPainter& painter) override;
};
