// Window pointer events brought into a portrait column.
#include <gtest/gtest.h>

#include "engine/input/ViewportPointerFilter.h"

namespace {
PointerEvent Event(PointerEvent::Kind kind, int finger, float x, float y) { return {kind, finger, x, y}; }

class ViewportPointerFilterTest : public testing::Test {
protected:
    void SetUp() override { filter.SetViewport({370, 0, 540, 720}, 1.0f); }
    ViewportPointerFilter filter;
};

TEST_F(ViewportPointerFilterTest, PositionsBecomeRelativeToTheColumn) {
    const auto e = filter.Filter(Event(PointerEvent::Kind::Down, 1, 400, 100));
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->x, 30.0f);
    EXPECT_FLOAT_EQ(e->y, 100.0f);
}

TEST_F(ViewportPointerFilterTest, AFingerDownOnTheSideIsIgnoredUntilLifted) {
    using K = PointerEvent::Kind;
    EXPECT_FALSE(filter.Filter(Event(K::Down, 2, 100, 300)));
    // Sliding into the column does not make it a touch of the game.
    EXPECT_FALSE(filter.Filter(Event(K::Move, 2, 500, 300)));
    EXPECT_FALSE(filter.Filter(Event(K::Up, 2, 500, 300)));
    // Once lifted, the same finger counts again where the game is.
    EXPECT_TRUE(filter.Filter(Event(K::Down, 2, 500, 300)));
}

TEST_F(ViewportPointerFilterTest, AFingerThatStraysOutIsHeldAtTheEdge) {
    using K = PointerEvent::Kind;
    ASSERT_TRUE(filter.Filter(Event(K::Down, 1, 500, 300)));
    const auto left = filter.Filter(Event(K::Move, 1, 10, 300));
    ASSERT_TRUE(left);
    EXPECT_FLOAT_EQ(left->x, 0.0f);
    const auto up = filter.Filter(Event(K::Up, 1, 1270, 300));
    ASSERT_TRUE(up);
    EXPECT_FLOAT_EQ(up->x, 539.0f);
}

TEST(ViewportPointerFilter, PointsAreScaledToPixelsAndBack) {
    ViewportPointerFilter filter;
    filter.SetViewport({370, 0, 540, 720}, 2.0f);                           // a 640 x 360 point window at 2x
    EXPECT_FALSE(filter.Filter({PointerEvent::Kind::Down, 1, 100, 100}));   // 200 px: the side
    const auto e = filter.Filter({PointerEvent::Kind::Down, 3, 200, 100});  // 400 px
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->x, 15.0f);  // 30 px into the column
}
}  // namespace
