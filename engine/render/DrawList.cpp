// Building and ordering the draw list.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Maps a float to an unsigned key with the same order (all finite values and infinities).
uint32_t OrderedBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Negative floats have larger bit patterns the lower they are, so all their bits are flipped;
    // the others only gain the top bit, which lifts them above the negatives. -1 (0xBF800000)
    // becomes 0x407FFFFF and 1 (0x3F800000) becomes 0xBF800000.
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// The low 31 bits: both the limit on the command count in Push and the mask that takes the index
// back out of a key in Sorted.
constexpr uint32_t MAX_COMMANDS = 0x7FFFFFFFu;

}  // namespace

void DrawList::Clear() {
    commands.clear();
    points.clear();
    colors.clear();
    text.clear();
    clips.clear();
    state = State{};
    // An empty order is the right one for an empty list, so Sorted has nothing to compute until
    // the next Push.
    sortedValid = true;
    sorted.clear();
}

void DrawList::Reserve(size_t commandCount, size_t pointCount, size_t textBytes) {
    commands.reserve(commandCount);
    points.reserve(pointCount);
    text.reserve(textBytes);
}

void DrawList::SetClip(const Rect& clip) {
    // Consecutive commands under one clip (a scrolled panel) share an entry.
    if (state.clip >= 0 && clips[static_cast<size_t>(state.clip)] == clip) return;
    // Reached after ClearClip, when the state no longer names an entry. Only the newest entry is
    // compared, so clips A, B, A take three entries.
    if (!clips.empty() && clips.back() == clip) {
        state.clip = static_cast<int32_t>(clips.size() - 1);
        return;
    }
    clips.push_back(clip);
    state.clip = static_cast<int32_t>(clips.size() - 1);
}

// Depth and pass stay as they are, so a cached order remains valid. A clip shared by several
// commands is stored once and therefore moved once.
void DrawList::Translate(glm::vec2 by) {
    if (by == glm::vec2(0.0f)) return;
    for (DrawCommand& c : commands) {
        c.rect.x += by.x;
        c.rect.y += by.y;
    }
    for (glm::vec2& p : points) p += by;
    for (Rect& r : clips) {
        r.x += by.x;
        r.y += by.y;
    }
}

// The reference points into commands and the next Push may reallocate it, so callers finish
// filling one command before adding another. Pushing points, colours or text leaves it valid, as
// those live in other vectors.
DrawCommand& DrawList::Push(DrawKind kind, Color color) {
    assert(commands.size() < MAX_COMMANDS);
    sortedValid = false;
    DrawCommand& c = commands.emplace_back();
    c.kind = kind;
    c.pass = state.pass;
    c.z = state.z;
    c.clip = state.clip;
    c.color = color;
    return c;
}

// Returns an index, not a pointer, because points may move as it grows. pts must not view this
// list's own points, since a vector cannot insert a range of itself.
uint32_t DrawList::PushPoints(std::span<const glm::vec2> pts) {
    const auto first = static_cast<uint32_t>(points.size());
    points.insert(points.end(), pts.begin(), pts.end());
    return first;
}

// Must follow PushPoints for the same command, as the start of its colours is worked out from the
// new points.size(). After 4 uniform points and 3 coloured ones, colors is first padded to 4, so
// the new colours land at 4 to 6, matching the command's first.
void DrawList::PushColors(std::span<const Color> cols, size_t count, Color fallback) {
    // Colours run parallel to points; uniform-colour commands leave gaps that are filled here.
    colors.resize(points.size() - count);
    const size_t given = std::min(cols.size(), count);
    colors.insert(colors.end(), cols.begin(), cols.begin() + static_cast<std::ptrdiff_t>(given));
    // Too few colours repeat the last one: two colours for five points give the last three the
    // second. Surplus colours were cut by the min above.
    colors.resize(points.size(), given > 0 ? cols[given - 1] : fallback);
}

void DrawList::AddRect(const Rect& rect, Color color, float rotation) {
    DrawCommand& c = Push(DrawKind::Rect, color);
    c.rect = rect;
    c.rotation = rotation;
}

void DrawList::AddRoundedRect(const Rect& rect, float cornerRadius, Color color, float rotation) {
    DrawCommand& c = Push(DrawKind::RoundedRect, color);
    c.rect = rect;
    c.rotation = rotation;
    // At most half the shorter side, so opposite corners cannot overlap: a 100 by 40 rect asked
    // for 30 gets 20. A negative radius becomes 0.
    c.radius = std::max(0.0f, std::min(cornerRadius, std::min(rect.width, rect.height) * 0.5f));
}

void DrawList::AddCircle(glm::vec2 center, float radius, Color color) {
    DrawCommand& c = Push(DrawKind::Circle, color);
    c.rect = Rect::FromCenter(center, glm::vec2(2.0f * radius));
    c.radius = radius;
}

void DrawList::AddRing(glm::vec2 center, float radius, float thickness, Color color) {
    DrawCommand& c = Push(DrawKind::Circle, color);
    c.rect = Rect::FromCenter(center, glm::vec2(2.0f * radius));
    c.radius = radius;
    // A thickness of 0 or less ends as width 0, which means a filled circle; one beyond the radius
    // stops at the centre.
    c.width = std::max(0.0f, std::min(thickness, radius));
}

void DrawList::AddPolygon(std::span<const glm::vec2> pts, Color color) {
    // Returns before Push, so a rejected shape leaves neither a command nor points behind.
    if (pts.size() < 3) return;
    DrawCommand& c = Push(DrawKind::Polygon, color);
    c.first = PushPoints(pts);
    c.count = static_cast<uint32_t>(pts.size());
}

void DrawList::AddPolygon(std::span<const glm::vec2> pts, std::span<const Color> cols) {
    if (pts.size() < 3) return;
    DrawCommand& c = Push(DrawKind::Polygon, cols.empty() ? Color::White() : cols[0]);
    c.first = PushPoints(pts);
    c.count = static_cast<uint32_t>(pts.size());
    c.flags |= DrawCommand::PER_VERTEX_COLOR;
    PushColors(cols, pts.size(), c.color);
}

void DrawList::AddLine(glm::vec2 from, glm::vec2 to, float width, Color color) {
    const glm::vec2 pts[2] = {from, to};
    AddPolyline(pts, width, color, false);
}

void DrawList::AddPolyline(std::span<const glm::vec2> pts, float width, Color color, bool closed) {
    if (pts.size() < 2 || width <= 0.0f) return;
    DrawCommand& c = Push(DrawKind::Polyline, color);
    c.first = PushPoints(pts);
    c.count = static_cast<uint32_t>(pts.size());
    c.width = width;
    if (closed) c.flags |= DrawCommand::CLOSED;
}

void DrawList::AddPolyline(std::span<const glm::vec2> pts, float width, std::span<const Color> cols) {
    if (pts.size() < 2 || width <= 0.0f) return;
    DrawCommand& c = Push(DrawKind::Polyline, cols.empty() ? Color::White() : cols[0]);
    c.first = PushPoints(pts);
    c.count = static_cast<uint32_t>(pts.size());
    c.width = width;
    c.flags |= DrawCommand::PER_VERTEX_COLOR;
    PushColors(cols, pts.size(), c.color);
}

void DrawList::AddText(std::string_view utf8, const Rect& rect, float pixelSize, Color color,
                       const TextStyle& style) {
    if (utf8.empty() || pixelSize <= 0.0f) return;
    DrawCommand& c = Push(DrawKind::Text, color);
    c.rect = rect;
    c.width = pixelSize;
    // A byte offset, taken before the text is appended.
    c.first = static_cast<uint32_t>(text.size());
    c.count = static_cast<uint32_t>(utf8.size());
    c.text = style;
    text.insert(text.end(), utf8.begin(), utf8.end());
}

// The result is a cache inside the list, so a caller's reference sees later changes such as Clear.
// Though const, the call after a change writes that cache and must not run on two threads at once.
const std::vector<uint32_t>& DrawList::Sorted() const {
    if (sortedValid && sorted.size() == commands.size()) return sorted;
    // pass (1 bit) | depth, far first (32 bits) | submission index (31 bits): one integer
    // sort, stable by construction.
    keys.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        const uint64_t pass = static_cast<uint64_t>(c.pass) & 1u;
        // Inverted so that larger z sorts first: z 1 gives 0x407FFFFF, ahead of 0xBF800000 for z
        // -1. The inversion happens in 32 bits, before widening; in 64 it would set the upper bits
        // and spill over the pass bit.
        const uint64_t depth = ~OrderedBits(c.z);
        keys[i] = (pass << 63) | (depth << 31) | static_cast<uint64_t>(i);
    }
    std::sort(keys.begin(), keys.end());
    sorted.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) sorted[i] = static_cast<uint32_t>(keys[i] & MAX_COMMANDS);
    sortedValid = true;
    return sorted;
}
