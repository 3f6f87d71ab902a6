// Open SDL_ttf faces by pixel size, weight and outline. The font files are read into memory
// once; a face per size is opened from that memory on first use and the least recently used
// ones are closed past a bound (animated world text can touch many sizes).
#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class FontLocator;

class FontCache {
public:
    static constexpr size_t DEFAULT_CAPACITY = 24;

    // Throws FontNotFoundError when the regular face is missing, std::runtime_error when a
    // file cannot be read. TTF must be initialised for the cache's whole life.
    explicit FontCache(const FontLocator& locator, size_t capacity = DEFAULT_CAPACITY);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face for this pixel size (rounded, at least 1); outline > 0 gives the stroked face.
    // Throws std::runtime_error when SDL_ttf cannot open it.
    [[nodiscard]] TTF_Font* Get(float pixelSize, bool bold, int outline = 0);
    [[nodiscard]] static int PixelSize(float pixelSize);

    [[nodiscard]] const std::string& RegularPath() const { return regularPath; }
    [[nodiscard]] const std::string& BoldPath() const { return boldPath; }
    [[nodiscard]] size_t OpenFaces() const { return faces.size(); }

private:
    struct Face {
        uint32_t key;
        TTF_Font* font;
    };
    std::string regularPath;
    std::string boldPath;  // empty: bold is the regular face with TTF_STYLE_BOLD
    std::vector<unsigned char> regularData;
    std::vector<unsigned char> boldData;
    std::list<Face> faces;  // most recently used first
    size_t capacity;
};
