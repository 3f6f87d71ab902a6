// Splits rich text into positioned runs: lines (explicit '\n' and, optionally, word wrap), and
// within a line, plain text runs and inline sprites. Shared by the painters and the UI's
// measuring so both agree to the pixel.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"

class TextMetrics;

class TextLayout {
public:
    // The coin is a disc this many pixel sizes across, with this much advance.
    static constexpr float SPRITE_DIAMETER_EM = 0.82f;
    static constexpr float SPRITE_ADVANCE_EM = 1.0f;

    struct Run {
        uint32_t offset = 0;  // plain text: byte range in the source text
        uint32_t length = 0;
        int sprite = -1;  // >= 0: an inline sprite of that index instead of text
        float x = 0.0f;   // from the line's left edge
        float width = 0.0f;
    };
    struct Line {
        uint32_t firstRun = 0;
        uint32_t runCount = 0;
        float width = 0.0f;
    };

    // Lays text out; wrapWidth <= 0 keeps every line whole. Storage is reused between calls.
    void Build(TextMetrics& metrics, std::string_view text, float pixelSize, bool bold, float wrapWidth);

    [[nodiscard]] const std::vector<Run>& Runs() const { return runs; }
    [[nodiscard]] const std::vector<Line>& Lines() const { return lines; }
    [[nodiscard]] float LineHeight() const { return lineHeight; }
    [[nodiscard]] glm::vec2 Size() const { return size; }

    // Top-left of a line's first run once the block is aligned in rect.
    [[nodiscard]] glm::vec2 LineOrigin(size_t line, const Rect& rect, HAlign h, VAlign v) const;

    // A "<sprite=N>" tag at the start of s: its index and byte length, or false.
    [[nodiscard]] static bool ParseSpriteTag(std::string_view s, int& index, size_t& length);

private:
    void AddSegment(TextMetrics& metrics, std::string_view text, size_t begin, size_t end, float wrapWidth);
    float PieceWidth(TextMetrics& metrics, std::string_view text, size_t begin, size_t end);
    void EmitPieces(TextMetrics& metrics, std::string_view text, size_t begin, size_t end);
    void EndLine();

    std::vector<Run> runs;
    std::vector<Line> lines;
    float pixelSize = 0.0f;
    bool bold = false;
    float lineHeight = 0.0f;
    glm::vec2 size{0.0f};
    float penX = 0.0f;
};
