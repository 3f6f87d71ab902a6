// Reference-image checks for the rendering tests: compare within a per-channel tolerance,
// allow a small share of stray pixels (font rasterisers differ by a shade here and there),
// and keep the actual image next to the build when they disagree.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/png/PngImage.h"

struct ImageDiff {
    int width = 0;
    int height = 0;
    size_t badPixels = 0;  // pixels with a channel off by more than the tolerance
    int worst = 0;         // largest channel difference
    [[nodiscard]] double BadShare() const {
        return width > 0 && height > 0
                   ? static_cast<double>(badPixels) / (static_cast<double>(width) * height)
                   : 1.0;
    }
};

inline ImageDiff DiffImages(const PngImage& a, const PngImage& b, int tolerance) {
    ImageDiff d;
    d.width = a.Width();
    d.height = a.Height();
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        d.badPixels = static_cast<size_t>(std::max(a.Width() * a.Height(), b.Width() * b.Height()));
        d.worst = 255;
        return d;
    }
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    for (size_t i = 0; i < pa.size(); i += 4) {
        int m = 0;
        for (size_t c = 0; c < 4; ++c) m = std::max(m, std::abs(int{pa[i + c]} - int{pb[i + c]}));
        d.worst = std::max(d.worst, m);
        if (m > tolerance) ++d.badPixels;
    }
    return d;
}

// Compares actual with tests/engine/render/data/<name>.png. With DEEPDIG_UPDATE_REFERENCES=1
// in the environment the reference is (re)written instead; look at it before keeping it.
inline void ExpectMatchesReference(const PngImage& actual, const std::string& name, int tolerance = 24,
                                   double allowedBadShare = 0.004) {
    const std::string reference =
        std::string(DEEPDIG_SOURCE_DIR) + "/tests/engine/render/data/" + name + ".png";
    if (const char* update = std::getenv("DEEPDIG_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        actual.Write(reference);
        std::cout << "wrote reference " << reference << "\n";
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(reference))
        << reference << " is missing; run with DEEPDIG_UPDATE_REFERENCES=1 to make it, then check it by eye";
    const ImageDiff d = DiffImages(actual, PngImage::Read(reference), tolerance);
    if (d.badPixels > 0) {
        const std::string out = std::string(DEEPDIG_BINARY_DIR) + "/render_actual_" + name + ".png";
        actual.Write(out);
        std::cout << "actual image kept at " << out << "\n";
    }
    EXPECT_LE(d.BadShare(), allowedBadShare)
        << d.badPixels << " pixels differ by more than " << tolerance << " (worst " << d.worst << ")";
}
