/*
 * Records commands into a DrawList and reads them back without painting anything. Pass, depth and
 * clip are state on the list that is stamped on the commands added after it is set. Points,
 * colours and text sit in storage owned by the list, so a command is resolved through the list
 * that made it. Sorted gives indices into Commands, which itself stays in submission order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"

namespace {

// Adds one rect per entry, tagged by its x so the order can be read back.
struct Entry {
    DrawPass pass;
    float z;
};

// Replays the entries with their index as the rect's x, then follows the sorted indices back to
// those x values. The result names entries in paint order, so {1, 0, 2} means the second entry is
// painted first.
std::vector<int> DrawOrder(const std::vector<Entry>& entries) {
    DrawList list;
    for (size_t i = 0; i < entries.size(); ++i) {
        list.SetPass(entries[i].pass);
        list.SetDepth(entries[i].z);
        list.AddRect({static_cast<float>(i), 0, 1, 1}, Color::White());
    }
    std::vector<int> order;
    for (uint32_t idx : list.Sorted()) order.push_back(static_cast<int>(list.Commands()[idx].rect.x));
    return order;
}

}  // namespace

TEST(DrawListTest, SortsByPassThenFarthestFirstThenSubmission) {
    using P = DrawPass;
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<int> expected;
    };
    // Larger z is farther and is painted earlier: depths 1, 5, -2 give 1, 0, 2. Pass outranks
    // depth, so an overlay at 100 still follows a world rect at -100. Minus zero has other bits
    // than zero but must compare equal, or the submission order of that case would break.
    const Case cases[] = {
        {"submission order at equal depth", {{P::World, 0}, {P::World, 0}, {P::World, 0}}, {0, 1, 2}},
        {"farther first", {{P::World, 1}, {P::World, 5}, {P::World, -2}}, {1, 0, 2}},
        {"overlay after world whatever the depth",
         {{P::Overlay, 100}, {P::World, -100}, {P::Overlay, -5}},
         {1, 0, 2}},
        {"negative and positive depths",
         {{P::World, -0.5f}, {P::World, 0.25f}, {P::World, -3}, {P::World, 3}},
         {3, 1, 0, 2}},
        {"minus zero ties with zero", {{P::World, -0.0f}, {P::World, 0.0f}, {P::World, -0.0f}}, {0, 1, 2}},
        {"stable inside a depth", {{P::World, 2}, {P::World, 1}, {P::World, 2}, {P::World, 1}}, {0, 2, 1, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawOrder(c.entries), c.expected) << c.what;
}

TEST(DrawListTest, SortedFollowsLaterAdditions) {
    DrawList list;
    list.SetDepth(1);
    list.AddRect({0, 0, 1, 1}, Color::White());
    // Asking for the order before the second add matters: an order worked out here must not be
    // returned again once the list has grown.
    ASSERT_EQ(list.Sorted().size(), 1u);
    list.SetDepth(2);
    list.AddRect({1, 0, 1, 1}, Color::White());
    // Index 1 has depth 2 and is farther than index 0 at depth 1, so it comes first.
    EXPECT_EQ(list.Sorted(), (std::vector<uint32_t>{1, 0}));
}

TEST(DrawListTest, PayloadsLiveInSharedArenasAndSurviveLaterCommands) {
    DrawList list;
    const glm::vec2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    const glm::vec2 strip[4] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    const Color fade[4] = {Color::Red(), Color::Red().WithAlpha(0.6f), Color::Red().WithAlpha(0.3f),
                           Color::Red().WithAlpha(0.0f)};
    list.AddPolygon(tri, Color::Blue());
    list.AddText("<sprite=0>12.5", {0, 0, 100, 20}, 18, Color::White(), TextStyle{HAlign::Right});
    list.AddPolyline(strip, 3.0f, fade);
    list.AddText("héllo", {0, 0, 100, 20}, 12, Color::White());

    // Payloads are read only after all four adds, so the first polygon and text have to survive
    // the growth caused by the later ones.
    const auto& cmds = list.Commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(std::vector<glm::vec2>(list.Points(cmds[0]).begin(), list.Points(cmds[0]).end()),
              std::vector<glm::vec2>(std::begin(tri), std::end(tri)));
    // A single colour for the whole shape leaves the flag unset; the polyline below passes a span
    // of colours and sets it.
    EXPECT_FALSE(cmds[0].Has(DrawCommand::PER_VERTEX_COLOR));
    // The tag is stored as written; turning it into a picture is left to painting.
    EXPECT_EQ(list.Text(cmds[1]), "<sprite=0>12.5");
    EXPECT_EQ(cmds[1].text.hAlign, HAlign::Right);
    // For text the width field carries the font size.
    EXPECT_EQ(cmds[1].width, 18.0f);
    ASSERT_TRUE(cmds[2].Has(DrawCommand::PER_VERTEX_COLOR));
    const auto colours = list.Colors(cmds[2]);
    ASSERT_EQ(colours.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(colours[i], fade[i]) << i;
    EXPECT_EQ(list.Points(cmds[2])[3], glm::vec2(3, 1));
    EXPECT_EQ(list.Text(cmds[3]), "héllo");
}

TEST(DrawListTest, MissingPerVertexColoursRepeatTheLastOne) {
    DrawList list;
    const glm::vec2 quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Color two[2] = {Color::Red(), Color::Green()};
    // Four points with two colours: points 2 and 3 take the second colour, so the colour span can
    // be indexed by any point of the shape.
    list.AddPolygon(quad, two);
    const auto c = list.Colors(list.Commands()[0]);
    EXPECT_EQ(c[1], Color::Green());
    EXPECT_EQ(c[3], Color::Green());
}

// A polygon needs three points, a polyline two, a line some width and a text at least one
// character. Anything less adds no command at all, so nothing empty reaches a backend.
TEST(DrawListTest, DegenerateShapesAreDropped) {
    DrawList list;
    const glm::vec2 two[2] = {{0, 0}, {1, 1}};
    list.AddPolygon(two, Color::White());
    list.AddPolyline(std::span<const glm::vec2>(two, 1), 2.0f, Color::White());
    list.AddLine({0, 0}, {5, 5}, 0.0f, Color::White());
    list.AddText("", {0, 0, 10, 10}, 12, Color::White());
    EXPECT_TRUE(list.Empty());
}

TEST(DrawListTest, ClipAppliesToFollowingCommandsAndIsShared) {
    DrawList list;
    list.AddRect({0, 0, 1, 1}, Color::White());
    list.SetClip({10, 10, 50, 50});
    list.AddRect({0, 0, 1, 1}, Color::White());
    // Setting an equal rect again reuses the stored one, so the rect and the circle carry the same
    // clip index and Clips holds one entry.
    list.SetClip({10, 10, 50, 50});
    list.AddCircle({0, 0}, 3, Color::White());
    list.ClearClip();
    list.AddRect({0, 0, 1, 1}, Color::White());
    const auto& c = list.Commands();
    EXPECT_EQ(list.Clip(c[0]), nullptr);
    ASSERT_NE(list.Clip(c[1]), nullptr);
    EXPECT_EQ(*list.Clip(c[1]), (Rect{10, 10, 50, 50}));
    EXPECT_EQ(c[1].clip, c[2].clip);
    EXPECT_EQ(list.Clips().size(), 1u);
    EXPECT_EQ(list.Clip(c[3]), nullptr);
}

TEST(DrawListTest, ClearResetsStateAndKeepsCapacity) {
    DrawList list;
    list.SetPass(DrawPass::Overlay);
    list.SetDepth(4);
    list.SetClip({0, 0, 5, 5});
    // A hundred texts make the command storage grow well past its start, so the capacity
    // comparison below says something.
    for (int i = 0; i < 100; ++i) list.AddText("label", {0, 0, 10, 10}, 12, Color::White());
    const size_t capacity = list.Commands().capacity();
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Sorted().empty());
    EXPECT_EQ(list.Commands().capacity(), capacity);
    // Added with no state set after Clear, this rect shows the defaults: world pass, depth 0 and
    // clip index -1, which means unclipped.
    list.AddRect({0, 0, 1, 1}, Color::White());
    const DrawCommand& c = list.Commands()[0];
    EXPECT_EQ(c.pass, DrawPass::World);
    EXPECT_EQ(c.z, 0.0f);
    EXPECT_EQ(c.clip, -1);
}
