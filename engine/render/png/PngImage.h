// An 8-bit RGBA image in memory, read from and written to PNG files with libpng. Screenshots
// and the reference images of the rendering tests go through it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class PngImage {
public:
    PngImage() = default;
    PngImage(int width, int height);  // transparent black

    // Throws std::runtime_error naming the file when it cannot be read or is not a PNG.
    [[nodiscard]] static PngImage Read(const std::string& path);
    // Throws std::runtime_error naming the file when it cannot be written.
    void Write(const std::string& path) const;

    [[nodiscard]] int Width() const { return width; }
    [[nodiscard]] int Height() const { return height; }
    [[nodiscard]] bool Empty() const { return pixels.empty(); }
    // Rows top to bottom, 4 bytes per pixel in R, G, B, A order.
    [[nodiscard]] const std::vector<uint8_t>& Pixels() const { return pixels; }
    [[nodiscard]] std::vector<uint8_t>& Pixels() { return pixels; }
    [[nodiscard]] const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
    [[nodiscard]] uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
