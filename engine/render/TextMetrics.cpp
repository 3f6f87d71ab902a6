// Rich-text measuring on top of a backend's primitive metrics.
#include "engine/render/TextMetrics.h"

#include "engine/render/TextLayout.h"

glm::vec2 TextMetrics::Measure(std::string_view text, float pixelSize, bool bold, float wrapWidth) {
    // Layout reuses its storage, so repeated measuring during UI layout does not allocate.
    thread_local TextLayout layout;
    layout.Build(*this, text, pixelSize, bold, wrapWidth);
    return layout.Size();
}
