// The do-nothing backend of headless runs.
#include "engine/render/null/NullBackend.h"

#include "engine/render/DrawList.h"

// Lets headless runs go through frames without drawing: it keeps the frame size, counts commands
// and estimates text width from codepoints. BeginFrame restarts the count that Draw adds to.
void NullBackend::BeginFrame(int w, int h) {
    width = w;
    height = h;
    lastFrameCommands = 0;
}

void NullBackend::Draw(const DrawList& list) { lastFrameCommands += list.Size(); }

float NullBackend::RunWidth(std::string_view plain, float pixelSize, bool bold) {
    size_t codepoints = 0;
    for (const char ch : plain)
        if ((static_cast<unsigned char>(ch) & 0xC0u) != 0x80u) ++codepoints;  // skip continuation bytes
    // Five codepoints at 20 px give 5 * 20 * 0.6 = 60 in regular.
    return static_cast<float>(codepoints) * pixelSize * (bold ? BOLD_ADVANCE_EM : ADVANCE_EM);
}

float NullBackend::LineHeight(float pixelSize, bool /*bold*/) { return pixelSize * LINE_HEIGHT_EM; }
