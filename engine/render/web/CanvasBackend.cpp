// Encodes draw lists into the canvas painter's word stream and hands it over once per frame.
#include "engine/render/web/CanvasBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

extern "C" {
// CanvasPainter.js
void dd_canvas_paint(const char* target, const float* words, int count, const char* text, int textBytes);
float dd_canvas_measure(const char* text, int bytes, int pixelSize, int bold);
}

namespace {
// Halves go up for negative values too: -0.5 becomes 0, where std::round would give -1.
float Snap(float v) { return std::floor(v + 0.5f); }
bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }
}  // namespace

CanvasBackend::CanvasBackend(std::string t) : target(std::move(t)) {
    words.reserve(1 << 16);
    text.reserve(1 << 14);
}

// Never below 1: a size of 0.3 rounds to 0 and is raised to 1, while 12.5 becomes 13.
int CanvasBackend::PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

glm::ivec2 CanvasBackend::OutputSize() const {
    int w = 0, h = 0;
    if (emscripten_get_canvas_element_size(target.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS)
        return {1, 1};
    // At least 1 in each direction, as in the failure case above, so a caller may divide by the
    // result.
    return {std::max(1, w), std::max(1, h)};
}

void CanvasBackend::Push(Color c) {
    words.push_back(c.r);
    words.push_back(c.g);
    words.push_back(c.b);
    words.push_back(c.a);
}

// Starts both buffers afresh, so it must come before the frame's first Draw. The height is kept
// because PushText uses it to stop at the bottom edge.
void CanvasBackend::BeginFrame(int w, int h) {
    width = w;
    height = h;
    words.clear();
    text.clear();
    words.push_back(CLEAR);
    Push(ClearColor());
}

void CanvasBackend::Draw(const DrawList& list) {
    const auto& commands = list.Commands();
    // The clip index last written to the stream. A clip op goes out only when the index changes:
    // commands with 2, 2, 5 write one for the first and one for the third, and leading commands
    // with -1 write none.
    int32_t clip = -1;
    for (const uint32_t index : list.Sorted()) {
        const DrawCommand& c = commands[index];
        if (c.clip != clip) {
            if (const Rect* r = list.Clip(c)) {
                words.insert(words.end(), {static_cast<float>(CLIP), r->x, r->y, r->width, r->height});
            } else {
                words.push_back(NO_CLIP);
            }
            clip = c.clip;
        }
        switch (c.kind) {
            case DrawKind::Rect:
                words.insert(words.end(), {static_cast<float>(RECT), c.rect.x, c.rect.y, c.rect.width,
                                           c.rect.height, c.rotation});
                Push(c.color);
                break;
            case DrawKind::RoundedRect:
                words.insert(words.end(), {static_cast<float>(ROUNDED), c.rect.x, c.rect.y, c.rect.width,
                                           c.rect.height, c.radius, c.rotation});
                Push(c.color);
                break;
            case DrawKind::Circle: {
                const glm::vec2 center = c.Center();
                words.insert(words.end(),
                             {static_cast<float>(CIRCLE), center.x, center.y, c.radius, c.width});
                Push(c.color);
                break;
            }
            case DrawKind::Polygon: {
                const auto points = list.Points(c);
                Color color = c.color;
                // Four corners with red 1, 1, 0, 0 give a fill with red 0.5. An empty point list
                // keeps the command's own colour, which also avoids a division by zero.
                if (c.Has(DrawCommand::PER_VERTEX_COLOR) && !points.empty()) {
                    // The canvas fills with one colour: the mean of the corners.
                    Color sum(0.0f, 0.0f, 0.0f, 0.0f);
                    for (const Color& v : list.Colors(c))
                        sum = {sum.r + v.r, sum.g + v.g, sum.b + v.b, sum.a + v.a};
                    const float n = static_cast<float>(points.size());
                    color = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
                }
                // The point count goes ahead of the points, since the op has no fixed length and a
                // reader needs the count to find the next op.
                words.insert(words.end(), {static_cast<float>(POLYGON), static_cast<float>(points.size())});
                Push(color);
                for (const glm::vec2& p : points) words.insert(words.end(), {p.x, p.y});
                break;
            }
            case DrawKind::Polyline: {
                const auto points = list.Points(c);
                const float closed = c.Has(DrawCommand::CLOSED) ? 1.0f : 0.0f;
                if (c.Has(DrawCommand::PER_VERTEX_COLOR)) {
                    const auto colors = list.Colors(c);
                    words.insert(words.end(), {static_cast<float>(POLYLINE_C),
                                               static_cast<float>(points.size()), c.width, closed});
                    for (size_t i = 0; i < points.size(); ++i) {
                        words.insert(words.end(), {points[i].x, points[i].y});
                        // A point beyond the end of the colour list takes the command's colour, so
                        // there are always six floats per point.
                        Push(i < colors.size() ? colors[i] : c.color);
                    }
                } else {
                    words.insert(words.end(), {static_cast<float>(POLYLINE),
                                               static_cast<float>(points.size()), c.width, closed});
                    Push(c.color);
                    for (const glm::vec2& p : points) words.insert(words.end(), {p.x, p.y});
                }
                break;
            }
            case DrawKind::Text:
                PushText(list, c);
                break;
        }
    }
    // Ends a clip still in force. A further Draw in the same frame appends to this stream and
    // starts again from -1, so without this its unclipped commands would be cut by the old rect.
    if (clip >= 0) words.push_back(NO_CLIP);
}

// Lays the text out, then writes one op per visible run. Glyph bytes go into the shared text
// buffer, and the op refers to them by offset and length.
void CanvasBackend::PushText(const DrawList& list, const DrawCommand& c) {
    const std::string_view source = list.Text(c);
    // This object serves as the metrics, so the layout can measure with the same RunWidth and
    // LineHeight the backend offers. For text, c.width holds the font size; a wrap width of 0 is
    // passed when wrapping is off.
    layout.Build(*this, source, c.width, c.text.bold, c.text.wrap ? c.rect.width : 0.0f);
    const auto& runs = layout.Runs();
    const auto& lines = layout.Lines();
    const float px = static_cast<float>(PixelSize(c.width));
    // Any outline asked for is at least one pixel wide: 0.3 becomes 1 and 2.5 becomes 3, while 0
    // stays without one.
    const float outline = c.text.outlineWidth > 0.0f ? std::max(1.0f, std::round(c.text.outlineWidth)) : 0.0f;
    const float alpha = std::clamp(c.color.a, 0.0f, 1.0f);
    for (size_t li = 0; li < lines.size(); ++li) {
        const glm::vec2 origin = layout.LineOrigin(li, c.rect, c.text.hAlign, c.text.vAlign);
        const float x = Snap(origin.x), y = Snap(origin.y);
        // Leaves the loop, not just this line, which relies on lines being ordered from top to
        // bottom. A height of 0, as before the first BeginFrame, turns the cut off.
        if (height > 0 && y > static_cast<float>(height)) break;
        for (uint32_t ri = lines[li].firstRun; ri < lines[li].firstRun + lines[li].runCount; ++ri) {
            const TextLayout::Run& run = runs[ri];
            if (run.sprite >= 0) {
                // The coin's position is its centre: half the run's width along and half a line
                // height down. Its diameter follows the font size but stays at 2 pixels or more.
                words.insert(
                    words.end(),
                    {static_cast<float>(COIN), x + run.x + run.width * 0.5f, y + layout.LineHeight() * 0.5f,
                     std::max(2.0f, std::round(c.width * TextLayout::SPRITE_DIAMETER_EM)), alpha, outline});
                Push(c.text.outlineColor);
                continue;
            }
            const std::string_view piece = source.substr(run.offset, run.length);
            // Nothing to paint. The other runs carry their own x from the layout, so skipping this
            // one does not move them.
            if (IsBlank(piece)) continue;
            // The y written is the baseline: at 20 px it lies round(18.56) = 19 pixels below the
            // top of the line.
            words.insert(words.end(), {static_cast<float>(TEXT), x + Snap(run.x),
                                       y + std::round(px * ASCENT_EM), px, c.text.bold ? 1.0f : 0.0f});
            Push(c.color.WithAlpha(alpha));
            words.push_back(outline);
            Push(c.text.outlineColor);
            // The offset is the buffer's size before the append below, so the order matters: with
            // 5 bytes already stored, a 3-byte piece is written as 5, 3.
            words.insert(words.end(), {static_cast<float>(text.size()), static_cast<float>(piece.size())});
            text.append(piece);
        }
    }
}

void CanvasBackend::EndFrame() {
    const double start = emscripten_get_now();
    // The buffers are not cleared afterwards, so Words() and TextBytes() can still be read until
    // the next BeginFrame.
    dd_canvas_paint(target.c_str(), words.data(), static_cast<int>(words.size()), text.data(),
                    static_cast<int>(text.size()));
    lastPaintMs = emscripten_get_now() - start;
}

// Looks the run up by rounded size, weight and text, and asks the canvas only on a miss. Sizes
// 15.6 and 16.2 both round to 16 and share one entry.
float CanvasBackend::RunWidth(std::string_view plain, float pixelSize, bool bold) {
    if (plain.empty()) return 0.0f;
    const int px = PixelSize(pixelSize);
    key.clear();
    // Two size bytes and one weight byte always come first, so text cannot be mistaken for part of
    // them; 300 is stored as 0x2C, 0x01.
    key.push_back(static_cast<char>(px & 0xFF));
    key.push_back(static_cast<char>(px >> 8));
    key.push_back(bold ? 'b' : 'r');
    key.append(plain);
    if (auto it = measured.find(key); it != measured.end()) return it->second;
    if (measured.size() >= MEASURE_CACHE_LIMIT) measured.clear();
    // The length is passed along because a string_view need not end in a null byte.
    const float w = dd_canvas_measure(plain.data(), static_cast<int>(plain.size()), px, bold ? 1 : 0);
    measured.emplace(key, w);
    return w;
}

float CanvasBackend::LineHeight(float pixelSize, bool /*bold*/) {
    // Worked from the rounded size, as the glyphs are: 20 px gives round(23.28) = 23.
    return std::round(static_cast<float>(PixelSize(pixelSize)) * LINE_HEIGHT_EM);
}
