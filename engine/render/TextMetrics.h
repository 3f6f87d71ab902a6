// Text measurement for layout. Backends answer the two primitive questions with their real
// fonts; Measure() builds on them with the same line breaking the painter uses, so what the UI
// lays out is what gets drawn.
#pragma once
#include <glm/glm.hpp>
#include <string_view>

class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Advance width of a run of plain UTF-8 text (no tags, no line breaks).
    [[nodiscard]] virtual float RunWidth(std::string_view plain, float pixelSize, bool bold) = 0;
    // Distance from one baseline to the next.
    [[nodiscard]] virtual float LineHeight(float pixelSize, bool bold) = 0;

    // Size of rich text: '\n' breaks lines, "<sprite=N>" counts as a coin icon, and with
    // wrapWidth > 0 lines break at spaces to fit it.
    [[nodiscard]] glm::vec2 Measure(std::string_view text, float pixelSize, bool bold = false,
                                    float wrapWidth = 0.0f);
};
