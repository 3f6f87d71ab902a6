// The browser's backend: draws a DrawList on the page's canvas with the 2D context. Each frame
// is encoded into one stream of words (shapes, clips, laid-out text runs, coins) and painted by
// one call into CanvasPainter.js at EndFrame; text is laid out by TextLayout here and measured
// by the canvas (measureText, cached), so layout and drawing agree.
//
// Implements: BeginFrame/Draw/EndFrame, OutputSize (the canvas's pixel size), TextMetrics.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMetrics.h"

struct DrawCommand;

class CanvasBackend final : public RenderBackend, public TextMetrics {
public:
    // DejaVu Sans: ascent and line skip per em, as the desktop's font renderer places glyphs.
    static constexpr float ASCENT_EM = 0.928f;
    static constexpr float LINE_HEIGHT_EM = 1.164f;
    // Measured runs kept; the cache starts over past this many.
    static constexpr std::size_t MEASURE_CACHE_LIMIT = 8192;

    // The words of the stream. Every op is followed by its operands as floats; colours are four
    // channels in [0, 1].
    enum Op : int {
        CLEAR = 1,       // rgba
        CLIP = 2,        // x y w h
        NO_CLIP = 3,     //
        RECT = 4,        // x y w h rotation rgba
        ROUNDED = 5,     // x y w h radius rotation rgba
        CIRCLE = 6,      // cx cy radius ring(0 = filled) rgba
        POLYGON = 7,     // n rgba, n points
        POLYLINE = 8,    // n width closed rgba, n points
        POLYLINE_C = 9,  // n width closed, n of (x y rgba)
        TEXT = 10,       // x(baseline left) y px bold rgba outline outline-rgba textOffset textBytes
        COIN = 11,       // cx cy diameter alpha outline outline-rgba
    };

    // `target` is the canvas's CSS selector ("#canvas").
    explicit CanvasBackend(std::string target = "#canvas");

    void BeginFrame(int width, int height) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;

    [[nodiscard]] glm::ivec2 OutputSize() const override;
    [[nodiscard]] TextMetrics& Metrics() override { return *this; }

    [[nodiscard]] float RunWidth(std::string_view plain, float pixelSize, bool bold) override;
    [[nodiscard]] float LineHeight(float pixelSize, bool bold) override;

    // Milliseconds the last EndFrame spent in the browser's painting of the stream.
    [[nodiscard]] double LastPaintMs() const { return lastPaintMs; }

    // The last frame's stream, for tests and measurements.
    [[nodiscard]] const std::vector<float>& Words() const { return words; }
    [[nodiscard]] const std::string& TextBytes() const { return text; }

private:
    void Push(Color c);
    void PushText(const DrawList& list, const DrawCommand& c);
    [[nodiscard]] static int PixelSize(float size);

    std::string target;
    int width = 0;
    int height = 0;
    std::vector<float> words;
    std::string text;
    TextLayout layout;
    std::string key;
    std::unordered_map<std::string, float> measured;
    double lastPaintMs = 0.0;
};
