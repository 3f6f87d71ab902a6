/*
 * Keeps measured text widths in a map under a binary key. Find and Insert each rebuild that key in
 * one shared buffer, so neither relies on the other having run first.
 */
#include "engine/render/sdl/TextWidthCache.h"

void TextWidthCache::MakeKey(std::string_view run, int pixelSize, bool bold) {
    // Size and weight first, in a fixed number of bytes, so no run can look like another key.
    key.clear();
    const auto size = static_cast<unsigned>(pixelSize);
    key.push_back(static_cast<char>(size & 0xff));
    key.push_back(static_cast<char>((size >> 8) & 0xff));
    key.push_back(static_cast<char>((size >> 16) & 0xff));
    key.push_back(bold ? 'b' : 'r');
    key.append(run);
}

std::optional<float> TextWidthCache::Find(std::string_view run, int pixelSize, bool bold) {
    MakeKey(run, pixelSize, bold);
    const auto it = widths.find(key);
    if (it == widths.end()) {
        ++misses;
        return std::nullopt;
    }
    ++hits;
    return it->second;
}

void TextWidthCache::Insert(std::string_view run, int pixelSize, bool bold, float width) {
    if (capacity == 0) return;
    // Checked before adding, so the map never exceeds the capacity: with a capacity of 2, the
    // third width empties it and is then kept alone.
    if (widths.size() >= capacity) widths.clear();
    MakeKey(run, pixelSize, bold);
    widths.emplace(key, width);
}
