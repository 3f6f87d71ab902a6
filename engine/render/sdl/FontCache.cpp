// Face opening and eviction.
#include "engine/render/sdl/FontCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/render/sdl/FontLocator.h"

namespace {

// Hands out open font faces by size, weight and outline, all backed by font files that the
// constructor reads into memory. Get moves a matching face to the front of the list, or opens a
// new one and closes the last when over capacity. The cache owns the faces, so a later Get may
// close a pointer returned earlier.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FontCache::FontCache(const FontLocator& locator, size_t cap)
    : regularPath(locator.FindRegular()), boldPath(locator.FindBold()), capacity(std::max<size_t>(1, cap)) {
    regularData = ReadFile(regularPath);
    if (!boldPath.empty()) boldData = ReadFile(boldPath);
}

FontCache::~FontCache() {
    for (Face& f : faces) TTF_CloseFont(f.font);
}

int FontCache::PixelSize(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 1024);
}

TTF_Font* FontCache::Get(float pixelSize, bool bold, int outline) {
    const int px = PixelSize(pixelSize);
    const int stroke = std::clamp(outline, 0, 255);
    // Bit 0 is bold, bits 1 to 8 the outline, and the size starts at bit 9: 16 px bold with
    // outline 2 gives 8192 + 4 + 1 = 8197.
    const uint32_t key =
        (static_cast<uint32_t>(px) << 9) | (static_cast<uint32_t>(stroke) << 1) | (bold ? 1u : 0u);
    for (auto it = faces.begin(); it != faces.end(); ++it) {
        if (it->key != key) continue;
        if (it != faces.begin()) faces.splice(faces.begin(), faces, it);
        return faces.front().font;
    }
    const bool ownBold = bold && !boldData.empty();
    const std::vector<unsigned char>& data = ownBold ? boldData : regularData;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 makes SDL_ttf close rw. The font bytes are not copied, so the data vectors must
    // outlive the faces.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!font) {
        throw std::runtime_error("cannot open font " + (ownBold ? boldPath : regularPath) + " at " +
                                 std::to_string(px) + " px: " + TTF_GetError());
    }
    if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (stroke > 0) TTF_SetFontOutline(font, stroke);
    faces.push_front(Face{key, font});
    // Capacity is at least 1 and the new face is in front, so it is not the one closed.
    if (faces.size() > capacity) {
        TTF_CloseFont(faces.back().font);
        faces.pop_back();
    }
    return font;
}
