// Route queries on a NavArea alone: which stairs a route takes, what closing a floor or stairs
// does, when the answer is the straight line, and the area refusing links that cannot be walked.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "NavBuilding.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavArea.h"

namespace {

using navtest::On;

// Builds small buildings of strips and links in a NavArea that sits on a scene object, queries
// them and compares the status, corners, links and lengths that come back. Each test gets a fresh
// engine and an empty area from the fixture, so ids start again from zero and a closed floor
// cannot leak into the next test. The parameterised suites derive from the same fixture and run
// one body over a table of cases. Expected lengths are worked out from the geometry in the tests,
// apart from the area's own search.
class NavAreaTest : public ::testing::Test {
protected:
    Engine engine;
    // Depends on engine being declared above it, since members are initialised in declaration
    // order. The pointer does not own the component, which belongs to the scene object.
    NavArea* area = engine.GetScene().CreateObject("Building")->AddComponent<NavArea>();
};

// Reduces a path to the ids of the links it uses, in walking order. Corners reached over a floor
// carry a negative link and are skipped, so the six-corner climb in the first test becomes just
// two ids.
std::vector<int> LinksWalked(const NavPath& path) {
    std::vector<int> out;
    for (const NavPath::Corner& c : path.Corners())
        if (c.link >= 0) out.push_back(c.link);
    return out;
}

TEST_F(NavAreaTest, GroundToTopClimbsBothStairsInOrder) {
    const navtest::ThreeFloors b(*area);
    NavPath path;
    const glm::vec3 from = On(0, 0.0f, 0.5f);
    const glm::vec3 to(1.0f, navtest::FloorY(2) + 0.3f, 0.5f);  // a little above the floor: still on it
    ASSERT_EQ(area->CalculatePath(from, to, path), NavPathStatus::Routed);

    // Start, foot and top of stairs 0, foot and top of stairs 1, then the destination. The query
    // asked for a height 0.3 above floor 2, at about 7.1, but the last corner is expected at the
    // floor's own 6.8.
    const std::vector<glm::vec3> expected = {from,
                                             On(0, 5.0f, 1.5f),
                                             On(1, 2.0f, 1.5f),
                                             On(1, -5.0f, 1.5f),
                                             On(2, -2.0f, 1.5f),
                                             On(2, 1.0f, 0.5f)};  // the destination at its floor's height
    ASSERT_EQ(path.Size(), expected.size());
    // Running sum of the legs so far: each corner's distance is measured from the start along the
    // route, not from the corner before it.
    float length = 0.0f;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(path[i].position, expected[i]) << "corner " << i;
        if (i > 0) length += glm::distance(expected[i - 1], expected[i]);
        EXPECT_NEAR(path[i].distance, length, 1e-4f) << "corner " << i;
    }
    // A link is recorded on the corner where it ends, so the tops at indices 2 and 4 carry the ids
    // and the feet at 1 and 3 do not.
    EXPECT_EQ(path[2].link, b.stairs[0]);
    EXPECT_EQ(path[4].link, b.stairs[1]);
    EXPECT_EQ(LinksWalked(path), (std::vector<int>{b.stairs[0], b.stairs[1]}));
    EXPECT_NEAR(path.Length(), length, 1e-4f);

    // The way down is the same route reversed.
    NavPath down;
    // Starts from the point the first route ended on, already at floor height, so both lengths
    // cover the same legs. The links were added upwards only, so this also shows that they can be
    // walked from either end.
    ASSERT_EQ(area->CalculatePath(On(2, 1.0f, 0.5f), from, down), NavPathStatus::Routed);
    EXPECT_EQ(LinksWalked(down), (std::vector<int>{b.stairs[1], b.stairs[0]}));
    EXPECT_NEAR(down.Length(), length, 1e-4f);
}

// One piece of the building to close, and the status expected while it is closed.
struct ClosingCase {
    const char* what;
    bool strip;  // else a link
    int index;   // floor or stairs number
    NavPathStatus expected;
};

class NavAreaClosing : public NavAreaTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(NavAreaClosing, ClosedFloorsAndStairsCutTheWay) {
    const ClosingCase& c = GetParam();
    const navtest::ThreeFloors b(*area);
    const int roof = navtest::AddFloor(*area, 3);  // not linked to anything
    // Strip index 3 stands for the unlinked roof, because b.floor holds only 0 to 2. With strip
    // false the index picks from b.stairs instead.
    const int id = c.strip ? (c.index == 3 ? roof : b.floor[c.index]) : b.stairs[c.index];
    NavPath path;
    if (c.strip)
        area->SetStripWalkable(id, false);
    else
        area->SetLinkWalkable(id, false);

    EXPECT_EQ(area->CalculatePath(On(0, 0.0f), On(2, 0.0f), path), c.expected) << c.what;
    if (c.expected == NavPathStatus::Blocked) {
        // A blocked query leaves no partial route behind that an agent could start to follow.
        EXPECT_TRUE(path.Empty());
    }

    // Built at last: the way is open again.
    if (c.strip)
        area->SetStripWalkable(id, true);
    else
        area->SetLinkWalkable(id, true);
    // Reuses the path object. In the roof case it already holds a route, so finding exactly two
    // links below also shows that a query replaces the old corners and does not append to them.
    EXPECT_EQ(area->CalculatePath(On(0, 0.0f), On(2, 0.0f), path), NavPathStatus::Routed) << c.what;
    EXPECT_EQ(LinksWalked(path), (std::vector<int>{b.stairs[0], b.stairs[1]}));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, NavAreaClosing,
    ::testing::Values(ClosingCase{"the floor in between", true, 1, NavPathStatus::Blocked},
                      ClosingCase{"the destination's floor", true, 2, NavPathStatus::Blocked},
                      ClosingCase{"the start's floor", true, 0, NavPathStatus::Blocked},
                      ClosingCase{"the lower stairs", false, 0, NavPathStatus::Blocked},
                      ClosingCase{"the upper stairs", false, 1, NavPathStatus::Blocked},
                      ClosingCase{"a floor off the way", true, 3, NavPathStatus::Routed}));

// Start x on the ground, destination x on floor 1, and which of the two stairs should win.
struct TwoStairsCase {
    float fromX;
    float toX;
    bool left;  // expected stairs
};

class NavAreaTwoStairs : public NavAreaTest, public ::testing::WithParamInterface<TwoStairsCase> {};

TEST_P(NavAreaTwoStairs, TakesTheStairsOfTheShortestWay) {
    const TwoStairsCase& c = GetParam();
    const int ground = navtest::AddFloor(*area, 0);
    const int first = navtest::AddFloor(*area, 1);
    // The stairs mirror each other: the left ones run from x -5 up to -3, the right ones from 5 up
    // to 3. Both have the same length, so the walks on the two floors alone decide the route.
    const int left =
        area->AddLink({.fromStrip = ground, .from = On(0, -5.0f), .toStrip = first, .to = On(1, -3.0f)});
    const int right =
        area->AddLink({.fromStrip = ground, .from = On(0, 5.0f), .toStrip = first, .to = On(1, 3.0f)});

    NavPath path;
    ASSERT_EQ(area->CalculatePath(On(0, c.fromX), On(1, c.toX), path), NavPathStatus::Routed);
    EXPECT_EQ(LinksWalked(path), std::vector<int>{c.left ? left : right});
    // Each stairs cover 2 across and 3.4 up, about 3.94. All points share z = 1, so the floor legs
    // reduce to differences in x. From 0.5 to -5.5 the left way is 5.5 + 3.94 + 2.5 = 11.94 and
    // the right way 4.5 + 3.94 + 8.5 = 16.94, so left wins although its foot is farther from the
    // start.
    const float stairs = std::hypot(2.0f, navtest::FLOOR_HEIGHT);
    const float viaLeft = std::abs(c.fromX + 5.0f) + stairs + std::abs(c.toX + 3.0f);
    const float viaRight = std::abs(c.fromX - 5.0f) + stairs + std::abs(c.toX - 3.0f);
    EXPECT_NEAR(path.Length(), std::min(viaLeft, viaRight), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Starts, NavAreaTwoStairs,
                         ::testing::Values(TwoStairsCase{4.0f, 0.0f, false}, TwoStairsCase{-4.0f, 0.0f, true},
                                           // The right stairs are nearer the start, but the way
                                           // through them is longer.
                                           TwoStairsCase{0.5f, -5.5f, true},
                                           TwoStairsCase{-0.5f, 5.5f, false}));

TEST_F(NavAreaTest, SharedStripOrNoStripIsTheStraightLine) {
    const navtest::ThreeFloors b(*area);
    struct Case {
        const char* what;
        glm::vec3 from, to;
    };
    // Either both ends share a strip, or one end is on none: x = 20 lies past the half width of 6,
    // and y = 1.7 is halfway between floors at 0 and 3.4. The area has no route to offer then and
    // answers Straight, not Blocked.
    const Case cases[] = {
        {"one floor", On(1, -4.0f), On(1, 4.0f, 1.9f)},
        {"from the street beyond the building", {20.0f, 0.0f, 1.0f}, On(2, 0.0f)},
        {"to the street beyond the building", On(2, 0.0f), {20.0f, 0.0f, 1.0f}},
        {"between two floors", {0.0f, 1.7f, 1.0f}, On(0, 0.0f)},
    };
    for (const Case& c : cases) {
        NavPath path;
        ASSERT_EQ(area->CalculatePath(c.from, c.to, path), NavPathStatus::Straight) << c.what;
        ASSERT_EQ(path.Size(), 2u) << c.what;
        // The ends come back exactly as given. Unlike a routed destination, the point at height
        // 1.7 is not moved to a floor.
        EXPECT_EQ(path[0].position, c.from) << c.what;
        EXPECT_EQ(path[1].position, c.to) << c.what;
    }
}

TEST_F(NavAreaTest, APointStandsOnAStripWithinTheHeightTolerance) {
    const navtest::ThreeFloors b(*area);
    // Set here so that the probes at 0.45 and 0.55 fall on either side of the limit, whatever the
    // default is. It is changed after the strips were added and still applies to the lookups
    // below.
    area->heightTolerance = 0.5f;
    EXPECT_EQ(area->FindStrip({0.0f, navtest::FloorY(1) + 0.45f, 1.0f}), b.floor[1]);
    EXPECT_EQ(area->FindStrip({0.0f, navtest::FloorY(1) - 0.45f, 1.0f}), b.floor[1]);
    EXPECT_EQ(area->FindStrip({0.0f, navtest::FloorY(1) + 0.55f, 1.0f}), -1);
    EXPECT_EQ(area->FindStrip({navtest::HALF_WIDTH, 0.0f, navtest::DEPTH}), b.floor[0]);  // edges count
    EXPECT_EQ(area->FindStrip({navtest::HALF_WIDTH + 0.01f, 0.0f, 1.0f}), -1);
    EXPECT_EQ(area->FindStrip({0.0f, 0.0f, -0.01f}), -1);
    // Closing affects routing only. FindStrip must still name the strip, or a point on a closed
    // floor would count as off the building and get a straight line where the way should be
    // blocked.
    area->SetStripWalkable(b.floor[0], false);
    EXPECT_EQ(area->FindStrip(On(0, 0.0f)), b.floor[0]) << "closed floors are still where they are";
}

TEST_F(NavAreaTest, FromPartwayUpTheStairsTheRouteLeavesByEitherEnd) {
    const navtest::ThreeFloors b(*area);
    // The middle of stairs 0, at (3.5, 1.7, 1.5). That height belongs to no floor, so the stairs'
    // id is passed as the last argument of the queries below to say where the agent is.
    const glm::vec3 mid = 0.5f * (On(0, 5.0f, 1.5f) + On(1, 2.0f, 1.5f));
    NavPath path;

    ASSERT_EQ(area->CalculatePath(mid, On(0, 0.0f), path, b.stairs[0]), NavPathStatus::Routed);
    ASSERT_EQ(path.Size(), 3u);
    EXPECT_EQ(path[1].position, On(0, 5.0f, 1.5f));  // back down
    // The rest of the stairs is still a walk along the link, so the first corner after the start
    // carries its id even though the route joined it halfway.
    EXPECT_EQ(path[1].link, b.stairs[0]);

    ASSERT_EQ(area->CalculatePath(mid, On(2, 0.0f), path, b.stairs[0]), NavPathStatus::Routed);
    // For floor 2 the agent leaves at the top. Going down first would only mean climbing the same
    // stairs again.
    EXPECT_EQ(path[1].position, On(1, 2.0f, 1.5f));  // on up
    EXPECT_EQ(LinksWalked(path), (std::vector<int>{b.stairs[0], b.stairs[1]}));

    // Stairs closed under an agent's feet still let it off; the floors they lead to must be open.
    area->SetLinkWalkable(b.stairs[0], false);
    EXPECT_EQ(area->CalculatePath(mid, On(1, 0.0f), path, b.stairs[0]), NavPathStatus::Routed);
    area->SetStripWalkable(b.floor[1], false);
    // The top end now lands on a closed floor. The bottom end is open, but the only stairs up from
    // there are closed to anyone not already on them, so neither end leads to floor 2.
    EXPECT_EQ(area->CalculatePath(mid, On(2, 0.0f), path, b.stairs[0]), NavPathStatus::Blocked);
}

TEST_F(NavAreaTest, ATallTowerTakesTheShortestStairsOfEveryStorey) {
    // Two stairs per storey at scattered places. A shortest climb never goes down again (stairs
    // are at least as long as the ground they cover), so a storey-by-storey tally of the best
    // way to the top of each stairs is the answer to check the search against.
    constexpr int FLOORS = 20;
    // The ids are not kept: the links below use the floor number as the strip id, which holds
    // because the area starts empty and strips are numbered in the order they are added.
    for (int i = 0; i < FLOORS; ++i) navtest::AddFloor(*area, i);
    // Spreads the stairs without a random generator, so every run builds the same tower. The
    // fraction f lies in [0, 1), which maps x to [-5.5, 5.5), inside the half width of 6. For i =
    // 0, k = 1, phase 0, f is 0.61 and x is 1.21.
    auto scatter = [](int i, int k, float phase) {
        const float f =
            std::fmod(0.37f * static_cast<float>(i) + 0.61f * static_cast<float>(k) + phase, 1.0f);
        return -5.5f + 11.0f * f;
    };
    // Adds links in pairs, so stairs k of storey i get the id 2 * i + k, which the tally below
    // relies on. The z values are 0.5 and 1.5, swapped between foot and top, both within the depth
    // of 2.
    for (int i = 0; i + 1 < FLOORS; ++i)
        for (int k = 0; k < 2; ++k)
            area->AddLink({.fromStrip = i,
                           .from = On(i, scatter(i, k, 0.0f), 0.5f + static_cast<float>(k)),
                           .toStrip = i + 1,
                           .to = On(i + 1, scatter(i, k, 0.29f), 1.5f - static_cast<float>(k))});
    const glm::vec3 from = On(0, 0.0f);
    const glm::vec3 to = On(FLOORS - 1, 3.0f);

    // best[j] is the shortest length from the start to the top of stairs j of the storey just
    // done, and via[j] the links that give it.
    float best[2] = {};
    std::vector<int> via[2];
    for (int i = 0; i + 1 < FLOORS; ++i) {
        // Collected apart from best, because both k still need the values of the storey below.
        // Writing best[0] at once would spoil the sums for k = 1.
        float next[2];
        std::vector<int> nextVia[2];
        for (int k = 0; k < 2; ++k) {
            const NavLink& l = area->GetLink(2 * i + k);
            const float stairs = glm::distance(l.from, l.to);
            next[k] = INFINITY;
            // On the ground floor there is a single place to come from, the start itself, with
            // length 0. Higher up, the tops of both stairs of the storey below compete.
            for (int j = 0; j < (i == 0 ? 1 : 2); ++j) {
                const glm::vec3 at = i == 0 ? from : area->GetLink(2 * (i - 1) + j).to;
                const float c = (i == 0 ? 0.0f : best[j]) + glm::distance(at, l.from) + stairs;
                if (c < next[k]) {
                    next[k] = c;
                    nextVia[k] = i == 0 ? std::vector<int>{} : via[j];
                    nextVia[k].push_back(2 * i + k);
                }
            }
        }
        for (int k = 0; k < 2; ++k) {
            best[k] = next[k];
            via[k] = nextVia[k];
        }
    }
    // Twenty floors have 19 pairs of stairs, so the last pair has ids 36 and 37. The walk from
    // their tops to the destination is added before the two are compared, since the shorter climb
    // need not end nearer.
    const int last = 2 * (FLOORS - 2);
    const float end0 = best[0] + glm::distance(area->GetLink(last).to, to);
    const float end1 = best[1] + glm::distance(area->GetLink(last + 1).to, to);

    NavPath path;
    ASSERT_EQ(area->CalculatePath(from, to, path), NavPathStatus::Routed);
    // A wider tolerance than in the other tests, because float rounding adds up over some forty
    // legs.
    EXPECT_NEAR(path.Length(), std::min(end0, end1), 1e-3f);
    EXPECT_EQ(LinksWalked(path), end0 <= end1 ? via[0] : via[1]);
    // Level legs are allowed, so only a descent fails here.
    for (size_t i = 1; i < path.Size(); ++i) EXPECT_GE(path[i].position.y, path[i - 1].position.y);
}

TEST_F(NavAreaTest, RefusesLinksThatCannotBeWalked) {
    const int ground = navtest::AddFloor(*area, 0);
    const int first = navtest::AddFloor(*area, 1);
    const NavLink bad[] = {
        {.fromStrip = ground, .from = On(0, 7.0f), .toStrip = first, .to = On(1, 0.0f)},  // off the ground
        {.fromStrip = ground, .from = On(0, 0.0f), .toStrip = first, .to = On(1, 0.0f, 2.5f)},  // off floor 1
        {.fromStrip = ground, .from = On(0, 0.0f), .toStrip = ground, .to = On(0, 1.0f)},       // to itself
        {.fromStrip = ground, .from = On(0, 0.0f), .toStrip = 5, .to = On(1, 0.0f)},  // no such strip
        {.fromStrip = -1, .from = On(0, 0.0f), .toStrip = first, .to = On(1, 0.0f)},
    };
    for (const NavLink& l : bad) EXPECT_THROW(area->AddLink(l), std::invalid_argument);
    // A refused link must not be stored or use up an id.
    EXPECT_EQ(area->LinkCount(), 0);
    EXPECT_THROW(area->AddStrip({.minX = 1.0f, .maxX = 0.0f}), std::invalid_argument);
    // Only strips 0 and 1 exist. This also shows that the reversed strip refused above did not
    // become strip 2.
    EXPECT_THROW(area->SetStripWalkable(2, false), std::out_of_range);

    // An end's height is its strip's, whatever was asked.
    const int link =
        area->AddLink({.fromStrip = ground, .from = {0.0f, 0.7f, 1.0f}, .toStrip = first, .to = On(1, 0.0f)});
    // The start was asked for at height 0.7 on a floor at 0. The link is accepted and its end
    // moved to the strip, unlike ends outside the strip in x or z, which are refused.
    EXPECT_FLOAT_EQ(area->GetLink(link).from.y, 0.0f);
}

TEST_F(NavAreaTest, TheSceneFindsItsEnabledArea) {
    Scene& scene = engine.GetScene();
    EXPECT_EQ(NavArea::Find(scene), area);
    // The component still exists but must not be found while disabled, and enabling it brings the
    // same area back.
    area->SetEnabled(false);
    EXPECT_EQ(NavArea::Find(scene), nullptr);
    area->SetEnabled(true);
    EXPECT_EQ(NavArea::Find(scene), area);
    Scene other("Other");
    EXPECT_EQ(NavArea::Find(other), nullptr);
    scene.Destroy(area->GetGameObject());
    EXPECT_EQ(NavArea::Find(scene), nullptr);  // gone from the moment it is destroyed
}

}  // namespace
