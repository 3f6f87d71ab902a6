// PNG encoding and decoding through libpng's simplified API.
#include "engine/render/png/PngImage.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

// Moves RGBA pixels between PNG files and a packed buffer of width * height * 4 bytes. Read and
// Write each set up a libpng control structure, name RGBA as the memory format, and turn libpng's
// failures into exceptions that carry its message.
PngImage::PngImage(int w, int h)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

PngImage PngImage::Read(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("cannot read PNG " + path + ": " + image.message);
    }
    // Has to sit between the two read calls: the first fills in the file's own format, and this
    // makes the second convert to four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    PngImage out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot decode PNG " + path + ": " + message);
    }
    return out;
}

void PngImage::Write(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write PNG " + path + ": " + image.message);
    }
}
