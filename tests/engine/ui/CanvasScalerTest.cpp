// The overlay canvas's fit: scale from the shorter side, no more than the height allows, and
// the safe inset only on tall screens.
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"

namespace {
struct ScaleCase {
    glm::vec2 screen;
    float scale;
};

class CanvasScalerScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerScale, FollowsTheShorterSideAndNeverOutgrowsTheHeight) {
    CanvasScaler scaler;  // 1080 x 1920 reference
    EXPECT_FLOAT_EQ(scaler.ScaleFor(GetParam().screen), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CanvasScalerScale,
                         testing::Values(ScaleCase{{540, 960}, 0.5f},    // the reference shape
                                         ScaleCase{{1080, 2340}, 1.0f},  // tall: by the width
                                         ScaleCase{{1080, 2520}, 1.0f},  // taller: still by the width
                                         ScaleCase{{1536, 2048}, 2048.0f / 1920.0f},  // 3:4: by the height
                                         ScaleCase{{1280, 720}, 720.0f / 1080.0f},  // landscape: shorter side
                                         ScaleCase{{0, 720}, 1.0f}));               // no screen yet

TEST(CanvasScaler, MatchWidthOrHeightBlendsTheTwoFits) {
    CanvasScaler scaler;
    scaler.mode = CanvasScaleMode::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2160, 960}), 2.0f);
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2160, 960}), 0.5f);
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFor({2160, 960}), 1.0f, 1e-5f);
}

TEST(CanvasScaler, TheInsetAppliesFromTheSetAspectOnly) {
    CanvasScaler scaler;
    scaler.safeInsets = {10, 20, 70, 60};
    scaler.insetFromAspect = 2.0f;
    const struct {
        glm::vec2 screen;
        bool inset;
    } cases[] = {{{540, 960}, false}, {{1080, 2160}, true}, {{1080, 2340}, true}, {{1536, 2048}, false}};
    for (const auto& c : cases) {
        const SafeInsets in = scaler.InsetsFor(c.screen);
        EXPECT_EQ(in.top, c.inset ? 70.0f : 0.0f) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(in.left, c.inset ? 10.0f : 0.0f) << c.screen.x << "x" << c.screen.y;
    }
    // The rect's y runs up: the bottom inset raises its lower edge, the top one lowers its top.
    const Rect r = CanvasScaler::Inset({-540, -1170, 1080, 2340}, scaler.safeInsets);
    EXPECT_EQ(r, (Rect{-530, -1110, 1050, 2210}));
}
}  // namespace
