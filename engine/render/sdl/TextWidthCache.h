// Measured run widths kept by text, font size and weight, so the layout's questions about the
// same labels frame after frame are not shaped again. Bounded: past the capacity the whole
// cache is dropped and fills again with what is still asked for (a counting-up balance asks
// for a new text every frame and must not grow it without end).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class TextWidthCache {
public:
    static constexpr size_t DEFAULT_CAPACITY = 4096;

    explicit TextWidthCache(size_t capacity = DEFAULT_CAPACITY) : capacity(capacity) {}

    // The width measured for this run at this (rounded) pixel size and weight, if kept.
    [[nodiscard]] std::optional<float> Find(std::string_view run, int pixelSize, bool bold);
    // Keeps a width; the run, size and weight are those of the last Find.
    void Insert(std::string_view run, int pixelSize, bool bold, float width);
    void Clear() { widths.clear(); }

    [[nodiscard]] size_t Size() const { return widths.size(); }
    [[nodiscard]] size_t Hits() const { return hits; }
    [[nodiscard]] size_t Misses() const { return misses; }

private:
    void MakeKey(std::string_view run, int pixelSize, bool bold);

    std::unordered_map<std::string, float> widths;
    std::string key;  // reused, so a hit allocates nothing
    size_t capacity;
    size_t hits = 0;
    size_t misses = 0;
};
