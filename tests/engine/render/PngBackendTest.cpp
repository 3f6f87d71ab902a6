/*
 * Draws small command lists through the software PNG backend and reads the pixels back to check
 * shapes, overlap, text, clipping and files. Apart from the missing-font test, the tests share one
 * path: a DrawList is filled, Render runs a whole frame and returns the captured image, and the
 * test probes single pixels, scans the image or compares it with a reference or a file. Backends
 * are local to their test, so frame size and clear colour do not carry over. Coordinates are
 * pixels with y downwards, and a pixel's centre lies half a unit past its index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ImageCompare.h"
#include "engine/render/DrawList.h"
#include "engine/render/png/PngBackend.h"
#include "engine/render/sdl/FontNotFoundError.h"
#include "engine/render/sdl/SdlPainter.h"

namespace {

// Runs one complete frame and captures it after EndFrame. The size is given per frame, so it may
// differ from the one the backend was made with, as the resize test uses.
PngImage Render(PngBackend& backend, const DrawList& list, int w, int h) {
    backend.BeginFrame(w, h);
    backend.Draw(list);
    backend.EndFrame();
    return backend.Capture();
}

// The margin of 8 per channel lets the faintest edge pixels count as background. Alpha is not
// looked at.
bool IsBackground(const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }

// Bounding box of the pixels that are not (nearly) black.
Rect InkBounds(const PngImage& img) {
    // The box starts inside out, so the first ink pixel sets all four sides. If none is found x1
    // stays at -1 and an empty rect is returned.
    int x0 = img.Width(), y0 = img.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (!IsBackground(img.At(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // Both ends are pixels with ink, hence the + 1: ink from column 10 to column 29 is 20 wide.
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

}  // namespace

// Every kind of command once, plus a clip and the coin tag.
TEST(PngBackendTest, ShapesMatchTheReferenceImage) {
    PngBackend backend(240, 200);
    backend.SetClearColor(Color::FromHex("#1b2433"));
    DrawList list;
    list.AddRect({10, 10, 60, 30}, Color::FromHex("#e05a47"));
    list.AddRect({90, 10, 50, 30}, Color::FromHex("#47a0e0"), 0.5f);
    list.AddRoundedRect({160, 10, 70, 40}, 12, Color::FromHex("#6cc070"));
    list.AddCircle({40, 80}, 25, Color::FromHex("#f2d14b"));
    list.AddRing({110, 80}, 25, 6, Color::FromHex("#ffffff"));
    // Given with one colour per corner, so the reference also covers blending across the fill.
    const glm::vec2 hexagon[6] = {{170, 60}, {200, 60}, {215, 85}, {200, 110}, {170, 110}, {155, 85}};
    const Color corners[6] = {Color::Red(),  Color::Yellow(), Color::Green(),
                              Color::Blue(), Color::White(),  Color::FromHex("#a040c0")};
    list.AddPolygon(hexagon, corners);
    const glm::vec2 trail[5] = {{10, 180}, {50, 150}, {90, 175}, {130, 140}, {170, 170}};
    // One colour for each point of the trail, from clear at the first to opaque at the last.
    const Color fade[5] = {Color::White().WithAlpha(0.0f), Color::White().WithAlpha(0.25f),
                           Color::White().WithAlpha(0.5f), Color::White().WithAlpha(0.75f), Color::White()};
    list.AddPolyline(trail, 8, fade);
    list.AddLine({180, 190}, {230, 130}, 2.5f, Color::FromHex("#ff8800"));
    list.SetDepth(-1);  // nearer: on top of the circle drawn before it
    // The circle below would span 50 to 110 across and 95 to 155 down; only the part within 60 to
    // 100 by 115 to 135 may show.
    list.SetClip({60, 115, 40, 20});
    list.AddCircle({80, 125}, 30, Color::FromHex("#c040a0"));
    // Without this the text, whose box is far wider than the clip, would be cut as well.
    list.ClearClip();
    TextStyle style;
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Middle;
    style.bold = true;
    style.outlineWidth = 2;
    list.AddText("<sprite=0>12.5K", {0, 115, 240, 30}, 20, Color::White(), style);

    // With the default share of 0.004, up to 192 of the 48000 pixels may be off by more than the
    // tolerance.
    ExpectMatchesReference(Render(backend, list, 240, 200), "shapes");
}

// The software rasteriser can leave a line of pixels uncovered where two triangles of a fill
// meet; a plain opaque shape must come out solid. Centres and sizes vary so the shared edges
// fall on and between pixel centres.
TEST(PngBackendTest, OpaqueFillsHaveNoSeams) {
    PngBackend backend(200, 200);
    struct Case {
        glm::vec2 centre;
        float radius;
    };
    const Case cases[] = {
        {{100, 100}, 60}, {{100.5f, 99.5f}, 47.25f}, {{73.3f, 111.7f}, 33}, {{100, 100}, 12.5f}};
    for (const Case& c : cases) {
        DrawList list;
        list.AddCircle(c.centre, c.radius, Color::White());
        const PngImage img = Render(backend, list, 200, 200);
        int holes = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                // Distances are measured from the pixel's centre, the point that tells whether a
                // fill covers it.
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // The outermost 2 pixels are left out, because the softened edge is not fully
                // white there.
                if (glm::length(p - c.centre) > c.radius - 2.0f) continue;
                // White on black makes one channel enough; 250 rather than 255 leaves room for
                // rounding.
                if (img.At(x, y)[0] < 250) ++holes;
            }
        EXPECT_EQ(holes, 0) << "circle at " << c.centre.x << "," << c.centre.y << " radius " << c.radius;
    }
    DrawList rounded;
    rounded.AddRoundedRect({20.5f, 30.25f, 150, 120}, 30, Color::White());
    const PngImage img = Render(backend, rounded, 200, 200);
    int holes = 0;
    // Stays clear of the edges and rounded corners. The shape spans 20.5 to 170.5 across, so with
    // a radius of 30 its corners end at 50.5 and begin again at 140.5; columns 55 to 134 lie
    // between them.
    for (int y = 35; y < 145; ++y)
        for (int x = 55; x < 135; ++x)
            if (img.At(x, y)[0] < 250) ++holes;
    EXPECT_EQ(holes, 0);
}

// A large opaque rect with fractional edges (a world background seen through a scrolled
// camera) is solid right up to its feathered edge: no line of what lies beneath shows between
// the fill and the feather, on any side, and nothing spills past the feather.
TEST(PngBackendTest, OpaqueRectsAreSolidUpToTheirFeather) {
    PngBackend backend(200, 200);
    // Blue is far from the fill in all three channels, so even a thin mix of it at a seam passes
    // the limit of 2.
    backend.SetClearColor(Color::FromBytes(0, 0, 255));
    // The fractions put edges at different places within a pixel. The third rect runs off both
    // sides of the image, from -40.2 to 259.8, and the fourth is under 10 pixels wide.
    const Rect cases[] = {{20.3f, 30.7f, 150.6f, 120.2f},
                          {10.5f, 10.5f, 170, 90},
                          {-40.2f, 50.9f, 300, 60.55f},
                          {33.8f, 12.1f, 9.7f, 170.4f},
                          {60.05f, 60.95f, 80.9f, 80.1f}};
    const Color fill = Color::FromBytes(200, 120, 40);
    for (const Rect& r : cases) {
        DrawList list;
        list.AddRect(r, fill);
        const PngImage img = Render(backend, list, 200, 200);
        int holes = 0, spills = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                // Distance inside the rect's nearest edge (negative outside).
                const float inside = std::min({cx - r.x, r.x + r.width - cx, cy - r.y, r.y + r.height - cy});
                const uint8_t* p = img.At(x, y);
                // A shade off is rounding; a seam shows the blue beneath.
                const int off = std::max({std::abs(p[0] - 200), std::abs(p[1] - 120), std::abs(p[2] - 40)});
                // Pixels less than 1 from the edge are the feather and are not judged. For a left
                // edge at 20.3, column 21 is 1.2 inside and must be solid, column 18 is 1.8
                // outside and must be pure blue, and columns 19 and 20 may be a mix.
                if (inside >= 1.0f && off > 2) ++holes;
                if (inside <= -1.0f && (p[0] != 0 || p[1] != 0 || p[2] != 255)) ++spills;
            }
        EXPECT_EQ(holes, 0) << "rect " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_EQ(spills, 0) << "rect " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(PngBackendTest, OverlayIsDrawnOverWorldAndNearOverFar) {
    PngBackend backend(40, 20);
    DrawList list;
    // Both halves submit in the reverse of the order wanted: on the left the overlay comes before
    // the world, on the right the near rect before the far one. Drawing in plain submission order
    // would leave green on top in both.
    list.SetPass(DrawPass::Overlay);
    list.AddRect({0, 0, 20, 20}, Color::Red());  // overlay, submitted first
    list.SetPass(DrawPass::World);
    list.AddRect({0, 0, 20, 20}, Color::Green());
    list.SetDepth(-1);
    list.AddRect({20, 0, 20, 20}, Color::Blue());  // near, submitted first
    list.SetDepth(3);
    list.AddRect({20, 0, 20, 20}, Color::Green());
    const PngImage img = Render(backend, list, 40, 20);
    EXPECT_EQ(img.At(10, 10)[0], 255);
    EXPECT_EQ(img.At(10, 10)[1], 0);
    EXPECT_EQ(img.At(30, 10)[2], 255);
    EXPECT_EQ(img.At(30, 10)[1], 0);
}

TEST(PngBackendTest, TextInksInsideItsRectAtTheAlignedSide) {
    PngBackend backend(300, 120);
    // Inset from the image by 40 at the sides and 20 above and below, so ink that leaves the box
    // is still in the picture and gets caught.
    const Rect box{40, 20, 220, 80};
    struct Case {
        HAlign h;
        VAlign v;
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Middle}, {HAlign::Right, VAlign::Bottom}};
    const glm::vec2 measured = backend.Metrics().Measure("Dig 42", 24);
    for (const Case& c : cases) {
        DrawList list;
        list.AddText("Dig 42", box, 24, Color::White(), TextStyle{c.h, c.v});
        const Rect ink = InkBounds(Render(backend, list, 300, 120));
        // The horizontal alignment alone names the case, since no two cases share one.
        SCOPED_TRACE(static_cast<int>(c.h));
        ASSERT_FALSE(ink.IsEmpty()) << "nothing drawn";
        EXPECT_GE(ink.x, box.x);
        EXPECT_GE(ink.y, box.y);
        EXPECT_LE(ink.x + ink.width, box.x + box.width);
        EXPECT_LE(ink.y + ink.height, box.y + box.height);
        // The ink is as wide as measured (side bearings aside).
        EXPECT_NEAR(ink.width, measured.x, 6.0f);
        // Glyphs rarely touch the edges of their line box, so the ink may sit up to 8 pixels away
        // from the side it is aligned to.
        const float slack = 8.0f;
        if (c.h == HAlign::Left) {
            EXPECT_LT(ink.x - box.x, slack);
        }
        if (c.h == HAlign::Right) {
            EXPECT_LT(box.x + box.width - (ink.x + ink.width), slack);
        }
        if (c.h == HAlign::Center) {
            EXPECT_NEAR(ink.Center().x, box.Center().x, slack);
        }
        if (c.v == VAlign::Top) {
            EXPECT_LT(ink.y - box.y, slack);
        }
        if (c.v == VAlign::Bottom) {
            EXPECT_LT(box.y + box.height - (ink.y + ink.height), slack);
        }
        if (c.v == VAlign::Middle) {
            EXPECT_NEAR(ink.Center().y, box.Center().y, slack);
        }
    }
}

TEST(PngBackendTest, SpriteTagDrawsAGoldCoinNotItsCharacters) {
    PngBackend backend(64, 40);
    DrawList list;
    list.AddText("<sprite=0>", {0, 0, 64, 40}, 32, Color::White(), TextStyle{HAlign::Center, VAlign::Middle});
    const PngImage img = Render(backend, list, 64, 40);
    int gold = 0, white = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const uint8_t* p = img.At(x, y);
            // Gold is strong red and green with little blue. The text colour is white, so the
            // tag's characters would show up in the second count if they were drawn as text.
            if (p[0] > 200 && p[1] > 150 && p[2] < 120) ++gold;
            if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
        }
    EXPECT_GT(gold, 200);
    EXPECT_EQ(white, 0) << "the tag's letters were drawn";
}

TEST(PngBackendTest, ClipRectBoundsEverythingUnderIt) {
    PngBackend backend(50, 50);
    DrawList list;
    // The circle alone covers the whole clip: its farthest corner is about 21 from the centre and
    // the radius is 40. Ink equal to the clip therefore shows that drawing reaches every side and
    // passes none.
    list.SetClip({10, 10, 20, 20});
    list.AddCircle({25, 25}, 40, Color::White());
    list.AddText("WWWW", {0, 0, 50, 50}, 30, Color::White());
    const Rect ink = InkBounds(Render(backend, list, 50, 50));
    EXPECT_EQ(ink, (Rect{10, 10, 20, 20}));
}

TEST(PngBackendTest, FadingTextReusesItsTexture) {
    PngBackend backend(100, 40);
    // The first pass makes the texture and the other two find it, giving one entry and two hits.
    // Alpha must stay out of what the cache looks up by, or each step of a fade would add an
    // entry.
    for (float alpha : {1.0f, 0.6f, 0.2f}) {
        DrawList list;
        list.AddText("+1.5", {0, 0, 100, 40}, 16, Color::White().WithAlpha(alpha));
        (void)Render(backend, list, 100, 40);
    }
    EXPECT_EQ(backend.Painter().TextCache().Size(), 1u);
    EXPECT_EQ(backend.Painter().TextCache().Hits(), 2u);
}

TEST(PngBackendTest, ResizesToTheFrameSize) {
    // Starts smaller than the frame, so the white pixel in the last corner can only be there if
    // the output has grown.
    PngBackend backend(10, 10);
    DrawList list;
    list.AddRect({0, 0, 64, 32}, Color::White());
    const PngImage img = Render(backend, list, 64, 32);
    EXPECT_EQ(img.Width(), 64);
    EXPECT_EQ(img.Height(), 32);
    EXPECT_EQ(backend.OutputSize(), glm::ivec2(64, 32));
    EXPECT_EQ(img.At(63, 31)[0], 255);
}

TEST(PngBackendTest, WritesAPngThatReadsBackTheSame) {
    PngBackend backend(32, 16);
    DrawList list;
    list.AddCircle({16, 8}, 7, Color::FromHex("#80c0ff80"));
    const PngImage img = Render(backend, list, 32, 16);
    const std::string path = std::string(DEEPDIG_BINARY_DIR) + "/render_roundtrip.png";
    backend.WritePng(path);
    const PngImage back = PngImage::Read(path);
    EXPECT_EQ(back.Width(), 32);
    // PNG is lossless, so the pixels are compared exactly, with no tolerance.
    EXPECT_EQ(back.Pixels(), img.Pixels());
}

TEST(PngBackendTest, MissingFontFailsWithTheFix) {
    try {
        // The constructor itself has to throw; reaching the next line is the failure.
        PngBackend backend(8, 8, FontLocator::InFolders({"/nonexistent/fonts"}));
        FAIL() << "a backend without its font was made";
    } catch (const FontNotFoundError& e) {
        // The message has to give the full path that was tried, and below also the package that
        // provides the font.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
    }
}
