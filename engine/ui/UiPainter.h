// What a widget draws with: the draw list, its rect on the screen and the scale and tint that
// its canvas and the buttons above it apply. The UI system sets it up for each widget.
#pragma once
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

class DrawList;

class UiPainter {
public:
    explicit UiPainter(DrawList& list) : list(list) {}

    [[nodiscard]] DrawList& Target() { return list; }
    // The widget's rect in screen pixels, press feedback applied.
    [[nodiscard]] const Rect& ScreenRect() const { return rect; }
    // Screen pixels per canvas unit at the widget (for font sizes, radii, outlines).
    [[nodiscard]] float PixelsPerUnit() const { return pixelsPerUnit; }
    // A colour as the buttons above the widget show it (pressed, greyed).
    [[nodiscard]] Color Tint(Color c) const;

    // Set up by the UI system.
    void SetWidget(const Rect& screenRect, float unitPixels) {
        rect = screenRect;
        pixelsPerUnit = unitPixels;
    }
    void SetTint(Color multiply, bool grey) {
        tint = multiply;
        greyed = grey;
    }
    [[nodiscard]] Color CurrentTint() const { return tint; }
    [[nodiscard]] bool Greyed() const { return greyed; }

private:
    DrawList& list;
    Rect rect;
    float pixelsPerUnit = 1.0f;
    Color tint = Color::White();
    bool greyed = false;
};
