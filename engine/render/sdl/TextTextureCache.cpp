// LRU bookkeeping of text textures.
#include "engine/render/sdl/TextTextureCache.h"

#include <algorithm>

namespace {

// Keeps textures by key in a list ordered from most to least recently used, with a map from key to
// list node. The cache owns what it is given and destroys it on replacement, eviction or Clear.
// The byte total counts four bytes per pixel.
size_t TextureBytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

}  // namespace

TextTextureCache::TextTextureCache(size_t entries, size_t byteBound)
    : maxEntries(std::max<size_t>(1, entries)), maxBytes(byteBound) {}

TextTextureCache::~TextTextureCache() { Clear(); }

const TextTextureCache::Entry* TextTextureCache::Find(const std::string& key) {
    const auto found = index.find(key);
    if (found == index.end()) {
        ++misses;
        return nullptr;
    }
    ++hits;
    // Splicing relinks the node without moving it, so the iterators held in index stay valid.
    if (found->second != lru.begin()) lru.splice(lru.begin(), lru, found->second);
    return &found->second->second;
}

const TextTextureCache::Entry& TextTextureCache::Insert(const std::string& key, SDL_Texture* texture,
                                                        int width, int height) {
    // Reusing a key destroys the old texture, so an Entry obtained earlier for that key must no
    // longer be used.
    if (const auto found = index.find(key); found != index.end()) {
        bytes -= TextureBytes(found->second->second.width, found->second->second.height);
        SDL_DestroyTexture(found->second->second.texture);
        lru.erase(found->second);
        index.erase(found);
    }
    lru.emplace_front(key, Entry{texture, width, height});
    index.emplace(key, lru.begin());
    bytes += TextureBytes(width, height);
    // Never evict the entry just made: the caller is about to draw it.
    while (lru.size() > 1 && (lru.size() > maxEntries || bytes > maxBytes)) EvictOne();
    return lru.front().second;
}

void TextTextureCache::EvictOne() {
    Item& last = lru.back();
    bytes -= TextureBytes(last.second.width, last.second.height);
    SDL_DestroyTexture(last.second.texture);
    // The key lives inside the list node, so the map entry has to go before pop_back.
    index.erase(last.first);
    lru.pop_back();
    ++evictions;
}

void TextTextureCache::Clear() {
    for (Item& item : lru) SDL_DestroyTexture(item.second.texture);
    lru.clear();
    index.clear();
    bytes = 0;
}
