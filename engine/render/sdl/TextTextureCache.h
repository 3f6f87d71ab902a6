// Rendered text kept as textures, keyed by text, size, weight, outline and colour, with the
// least recently used ones dropped past an entry or byte bound. Alpha is not in the key: it
// is applied per draw, so a fading label reuses its texture.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

class TextTextureCache {
public:
    static constexpr size_t DEFAULT_MAX_ENTRIES = 512;
    static constexpr size_t DEFAULT_MAX_BYTES = size_t{32} << 20;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit TextTextureCache(size_t maxEntries = DEFAULT_MAX_ENTRIES, size_t maxBytes = DEFAULT_MAX_BYTES);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The entry for key (now the most recent), or nullptr.
    [[nodiscard]] const Entry* Find(const std::string& key);
    // Takes ownership of texture; evicts the least recent entries beyond the bounds.
    const Entry& Insert(const std::string& key, SDL_Texture* texture, int width, int height);
    // Destroys every texture (call before the renderer goes).
    void Clear();

    [[nodiscard]] size_t Size() const { return index.size(); }
    [[nodiscard]] size_t Bytes() const { return bytes; }
    [[nodiscard]] size_t Hits() const { return hits; }
    [[nodiscard]] size_t Misses() const { return misses; }
    [[nodiscard]] size_t Evictions() const { return evictions; }

private:
    using Item = std::pair<std::string, Entry>;
    void EvictOne();

    std::list<Item> lru;  // most recent first
    std::unordered_map<std::string, std::list<Item>::iterator> index;
    size_t maxEntries;
    size_t maxBytes;
    size_t bytes = 0;
    size_t hits = 0;
    size_t misses = 0;
    size_t evictions = 0;
};
