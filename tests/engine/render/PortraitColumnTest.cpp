// A portrait column on outputs of every shape, and the render system drawing into it.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/PortraitColumn.h"
#include "engine/render/RenderSystem.h"

namespace {
// One output size and the column expected at an aspect of 0.75, in output pixels.
struct ColumnCase {
    glm::ivec2 output;
    Rect column;
};

class PortraitColumnFit : public testing::TestWithParam<ColumnCase> {};

// A 540x960 output is already narrower than 3:4 and is used whole. At 1280x720 the column is 720 *
// 0.75 = 540 wide and starts at (1280 - 540) / 2 = 370. An output of zero size must give an empty
// rect.
TEST_P(PortraitColumnFit, IsTheWholeOutputUpToTheAspectAndACentredColumnBeyond) {
    EXPECT_EQ(PortraitColumn::Fit(GetParam().output, 0.75f), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Outputs, PortraitColumnFit,
                         testing::Values(ColumnCase{{540, 960}, {0, 0, 540, 960}},
                                         ColumnCase{{1536, 2048}, {0, 0, 1536, 2048}},  // exactly 3:4
                                         ColumnCase{{1280, 720}, {370, 0, 540, 720}},
                                         ColumnCase{{1000, 1000}, {125, 0, 750, 1000}},
                                         ColumnCase{{0, 0}, {0, 0, 0, 0}}));

TEST(PortraitColumn, NoAspectKeepsTheWholeOutput) {
    EXPECT_EQ(PortraitColumn::Fit({1280, 720}, 0.0f), (Rect{0, 0, 1280, 720}));
}

TEST(PortraitColumn, TheRenderSystemLaysOutForTheColumnAndCoversTheSides) {
    Scene scene("Column");
    RenderSystem render;
    // The size set here is the whole output. Once a column is set, ScreenSize reports the column,
    // which layout works in, and OutputSize keeps the full 1280x720.
    render.SetScreenSize({1280, 720});
    render.SetPortraitColumn(0.75f, Color::FromHex("#4a3728"));
    EXPECT_EQ(render.ScreenSize(), glm::ivec2(540, 720));
    EXPECT_EQ(render.OutputSize(), glm::ivec2(1280, 720));
    DrawList list;
    // The scene has no renderers or camera, so the side covers are the only commands. The right
    // one starts at 370 + 540 = 910.
    render.Build(scene, list);
    // The two sides, in front of everything.
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Commands()[0].rect, (Rect{0, 0, 370, 720}));
    EXPECT_EQ(list.Commands()[1].rect, (Rect{910, 0, 370, 720}));
    EXPECT_EQ(list.Commands()[0].pass, DrawPass::Overlay);
}

TEST(DrawListTranslate, MovesShapesPointsAndClips) {
    DrawList list;
    list.SetClip({0, 0, 10, 10});
    list.AddRect({1, 2, 3, 4}, Color::White());
    list.AddLine({0, 0}, {5, 5}, 1.0f, Color::White());
    // Moves what is already recorded, wherever it is stored: the command's own rect, the clip and
    // the line's points. The clip has to move with its shape or it would cut away the wrong part.
    list.Translate({100, 0});
    EXPECT_EQ(list.Commands()[0].rect, (Rect{101, 2, 3, 4}));
    EXPECT_EQ(*list.Clip(list.Commands()[0]), (Rect{100, 0, 10, 10}));
    for (glm::vec2 p : list.Points(list.Commands()[1])) EXPECT_GE(p.x, 100.0f);
}
}  // namespace
