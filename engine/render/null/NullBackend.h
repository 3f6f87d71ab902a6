// Headless backend: draws nothing, counts what it was given, and measures text with a fixed
// advance per character so UI layout runs (and is repeatable) without any font.
//
// Implements: BeginFrame/Draw/EndFrame (counting only), OutputSize, TextMetrics (fixed advance).
#pragma once
#include <cstddef>

#include "engine/render/RenderBackend.h"
#include "engine/render/TextMetrics.h"

class NullBackend final : public RenderBackend, public TextMetrics {
public:
    // Roughly DejaVu Sans: its digits advance 0.64 em, and numbers are what the game mostly shows.
    static constexpr float ADVANCE_EM = 0.6f;
    static constexpr float BOLD_ADVANCE_EM = 0.68f;
    static constexpr float LINE_HEIGHT_EM = 1.17f;

    explicit NullBackend(int width = 540, int height = 960) : width(width), height(height) {}

    void BeginFrame(int w, int h) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override { ++frames; }

    [[nodiscard]] glm::ivec2 OutputSize() const override { return {width, height}; }
    [[nodiscard]] TextMetrics& Metrics() override { return *this; }

    [[nodiscard]] float RunWidth(std::string_view plain, float pixelSize, bool bold) override;
    [[nodiscard]] float LineHeight(float pixelSize, bool bold) override;

    [[nodiscard]] int Frames() const { return frames; }
    // Commands handed to Draw during the last frame.
    [[nodiscard]] size_t LastFrameCommands() const { return lastFrameCommands; }

private:
    int width;
    int height;
    int frames = 0;
    size_t lastFrameCommands = 0;
};
