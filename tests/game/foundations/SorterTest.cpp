// Ordering of transforms by world position, in both reading directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "game/foundations/Sorter.h"
#include "game/foundations/TransformCompareBLtoTR.h"
#include "game/foundations/TransformCompareTLtoBR.h"

namespace {

// Checks that transforms are sorted like text, row by row and left to right within a row, with
// rows taken from the top or from the bottom. The sort tests place transforms through the
// fixture's scene and feed each permutation of them to a sorter, so the result can't depend on the
// input order. The last test calls the two comparers directly, for ties, signs and the smallest
// difference in height.
class SorterTest : public testing::Test {
protected:
    Transform* At(float x, float y, float z = 0.0f, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject("node", parent);
        o->GetTransform()->SetPosition({x, y, z});
        return o->GetTransform();
    }

    // Sorts every ordering of the input and expects the same result each time.
    template <class Sort>
    void ExpectEveryOrderSortsTo(std::vector<Transform*> expected, Sort sort) {
        std::vector<Transform*> input = expected;
        // std::next_permutation stops after the highest ordering, so starting from the lowest is
        // what makes the loop cover all of them, 120 for five transforms.
        std::sort(input.begin(), input.end());
        do {
            std::vector<Transform*> t = input;
            const std::span<Transform*> result = sort(t);
            // The returned span must cover the caller's own vector, which shows that the sort
            // works in place.
            EXPECT_EQ(result.data(), t.data());
            EXPECT_EQ(result.size(), t.size());
            ASSERT_EQ(t, expected);
        } while (std::next_permutation(input.begin(), input.end()));
    }

    Scene scene;
};

TEST_F(SorterTest, TopLeftToBottomRightReadsRowsFromTheTop) {
    Transform* topLeft = At(-1, 5);
    Transform* topRight = At(1, 5);
    Transform* bottomLeft = At(-1, 3);
    Transform* bottomRight = At(1, 3);
    // This is the leftmost transform and still comes last, because height is compared before x.
    Transform* lowest = At(-7, -2);
    ExpectEveryOrderSortsTo({topLeft, topRight, bottomLeft, bottomRight, lowest},
                            Sorter::SortFromTopLeftToBottomRight);
}

TEST_F(SorterTest, BottomLeftToTopRightReadsRowsFromTheBottom) {
    Transform* topLeft = At(-1, 5);
    Transform* topRight = At(1, 5);
    Transform* bottomLeft = At(-1, 3);
    Transform* bottomRight = At(1, 3);
    // Here the lowest transform is the rightmost and still comes first, again because height
    // outranks x.
    Transform* lowest = At(7, -2);
    ExpectEveryOrderSortsTo({lowest, bottomLeft, bottomRight, topLeft, topRight},
                            Sorter::SortFromBottomLeftToTopRight);
}

TEST_F(SorterTest, UsesWorldPositions) {
    GameObject* raised = scene.CreateObject("raised");
    raised->GetTransform()->SetPosition({100, 10, 0});
    // Sorted by local position the child would have height 0 and fall behind the transform at
    // height 9. Its world height of 10 puts it in the upper row, to the right of -60.
    Transform* child = At(-50, 10, 0, raised);  // world position, stored locally as (-150, 0)
    Transform* left = At(-60, 10);
    Transform* below = At(-200, 9);
    ExpectEveryOrderSortsTo({left, child, below}, Sorter::SortFromTopLeftToBottomRight);
}

TEST_F(SorterTest, EmptyInputIsReturnedUnchanged) {
    std::vector<Transform*> none;
    EXPECT_TRUE(Sorter::SortFromTopLeftToBottomRight(none).empty());
    EXPECT_TRUE(Sorter::SortFromBottomLeftToTopRight(none).empty());
}

// The expected results are -1 when a comes first, 1 when b does and 0 for a tie. The two
// directions differ in sign only when the heights differ.
struct CompareCase {
    float ax, ay, bx, by;
    int topLeftFirst;
    int bottomLeftFirst;
};

TEST_F(SorterTest, ComparersAreExactAndThreeWay) {
    // The next float above 3 is the smallest height difference possible there, so a comparer with
    // any tolerance would call the two rows equal and let x decide.
    const float justAbove3 = std::nextafter(3.0f, 4.0f);
    const CompareCase cases[] = {
        {0, 5, 0, 3, -1, 1},
        {-1, 4, 1, 4, -1, -1},
        {1, 4, -1, 4, 1, 1},
        {2, 2, 2, 2, 0, 0},
        // One rounding step of height outranks any x.
        {100, justAbove3, -100, 3, -1, 1},
    };
    const TransformCompareTLtoBR topLeft;
    const TransformCompareBLtoTR bottomLeft;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.ax << ", " << c.ay << ") vs (" << c.bx << ", " << c.by << ")");
        Transform* a = At(c.ax, c.ay, 1.0f);
        Transform* b = At(c.bx, c.by, -4.0f);  // z takes no part
        EXPECT_EQ(topLeft.Compare(a, b), c.topLeftFirst);
        // Swapping the arguments must flip the sign, or the sort would have no consistent order to
        // work with.
        EXPECT_EQ(topLeft.Compare(b, a), -c.topLeftFirst);
        EXPECT_EQ(bottomLeft.Compare(a, b), c.bottomLeftFirst);
        EXPECT_EQ(bottomLeft.Compare(b, a), -c.bottomLeftFirst);
        // Both directions read a row from left to right, so CompareXPos has to agree between the
        // comparers whatever the heights are.
        const int xOrder = c.ax < c.bx ? -1 : (c.ax > c.bx ? 1 : 0);
        EXPECT_EQ(topLeft.CompareXPos(a, b), xOrder);
        EXPECT_EQ(bottomLeft.CompareXPos(a, b), xOrder);
    }
}

}  // namespace
