// The frame's drawing, as a flat list of commands in screen pixels (origin top-left, y down).
// The core fills it; a RenderBackend draws it in Sorted() order: pass (world, then overlay),
// then depth (larger z farther, drawn first), then submission order.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/DrawCommand.h"

class DrawList {
public:
    // Empties the list but keeps its storage, so a steady frame allocates nothing.
    void Clear();
    void Reserve(size_t commands, size_t points, size_t textBytes);

    // State applied to every command added after it; Clear() resets it to world, z 0, no clip.
    void SetPass(DrawPass pass) { state.pass = pass; }
    [[nodiscard]] DrawPass Pass() const { return state.pass; }
    void SetDepth(float z) { state.z = z + 0.0f; }  // + 0 folds -0 into 0 so they sort as equal
    [[nodiscard]] float Depth() const { return state.z; }
    void SetClip(const Rect& clip);
    void ClearClip() { state.clip = -1; }

    void AddRect(const Rect& rect, Color color, float rotation = 0.0f);
    void AddRoundedRect(const Rect& rect, float cornerRadius, Color color, float rotation = 0.0f);
    void AddCircle(glm::vec2 center, float radius, Color color);
    // A ring whose outer edge is at radius.
    void AddRing(glm::vec2 center, float radius, float thickness, Color color);
    // Convex polygon, either winding.
    void AddPolygon(std::span<const glm::vec2> points, Color color);
    void AddPolygon(std::span<const glm::vec2> points, std::span<const Color> colors);
    void AddLine(glm::vec2 from, glm::vec2 to, float width, Color color);
    void AddPolyline(std::span<const glm::vec2> points, float width, Color color, bool closed = false);
    // One colour per point, blended along the segments (a trail fades this way).
    void AddPolyline(std::span<const glm::vec2> points, float width, std::span<const Color> colors);
    // UTF-8 text laid out in rect at pixelSize; "<sprite=0>" draws the coin icon inline.
    void AddText(std::string_view utf8, const Rect& rect, float pixelSize, Color color,
                 const TextStyle& style = {});

    // Moves everything already in the list (shapes, text boxes, clips) by `by` pixels: a frame
    // laid out for part of the output is put in its place this way.
    void Translate(glm::vec2 by);

    [[nodiscard]] size_t Size() const { return commands.size(); }
    [[nodiscard]] bool Empty() const { return commands.empty(); }
    [[nodiscard]] const std::vector<DrawCommand>& Commands() const { return commands; }
    [[nodiscard]] std::span<const glm::vec2> Points(const DrawCommand& c) const {
        return {points.data() + c.first, c.count};
    }
    // Per-point colours; only for commands with PER_VERTEX_COLOR.
    [[nodiscard]] std::span<const Color> Colors(const DrawCommand& c) const {
        return {colors.data() + c.first, c.count};
    }
    [[nodiscard]] std::string_view Text(const DrawCommand& c) const {
        return {text.data() + c.first, c.count};
    }
    [[nodiscard]] const std::vector<Rect>& Clips() const { return clips; }
    [[nodiscard]] const Rect* Clip(const DrawCommand& c) const {
        return c.clip < 0 ? nullptr : &clips[c.clip];
    }

    // Command indices in drawing order; computed once per change of the list.
    [[nodiscard]] const std::vector<uint32_t>& Sorted() const;

private:
    DrawCommand& Push(DrawKind kind, Color color);
    uint32_t PushPoints(std::span<const glm::vec2> pts);
    void PushColors(std::span<const Color> cols, size_t count, Color fallback);

    struct State {
        DrawPass pass = DrawPass::World;
        float z = 0.0f;
        int32_t clip = -1;
    } state;
    std::vector<DrawCommand> commands;
    std::vector<glm::vec2> points;
    std::vector<Color> colors;  // parallel to points, filled only as far as a per-vertex command needs
    std::vector<char> text;
    std::vector<Rect> clips;
    mutable std::vector<uint64_t> keys;
    mutable std::vector<uint32_t> sorted;
    mutable bool sortedValid = true;
};
