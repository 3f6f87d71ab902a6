// Rect layout: anchors, pivots, offsets and stretching against the parent, canvas scaling with
// the screen, and the layout following transform moves.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {
using LayoutTest = UiFixture;

// Each field is checked on its own, so a failure shows which one is off, and the tolerance of a
// thousandth of a pixel absorbs the rounding left by scaling. The last argument labels the step
// for tests that check several rects.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Size and offset are in canvas units with y running up, while the expected rect is in pixels with
// y running down. Size is added to the span between the anchors, so a stretched axis takes a
// negative size as a margin: the full width bar is 1080 - 40 = 1040 units, or 520 px.
struct Placement {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, size, offset;
    Rect screen;  // expected on 540 x 960 (0.5 px per unit)
};

class PlacementTest : public UiFixture, public ::testing::WithParamInterface<Placement> {};

// The widget hangs directly under the canvas, so its parent rect is the whole screen, 1080 x 1920
// units at 0.5 px each. ScreenRect is asked without stepping a frame, so the layout has to answer
// from the fields as they stand.
TEST_P(PlacementTest, RectLandsWhereItsAnchorsPutIt) {
    const Placement& p = GetParam();
    Canvas* canvas = MakeCanvas("hud");
    auto* image = GetScene().CreateObject("w", canvas->GetGameObject())->AddComponent<Image>();
    image->anchorMin = p.anchorMin;
    image->anchorMax = p.anchorMax;
    image->pivot = p.pivot;
    image->size = p.size;
    image->offset = p.offset;
    ExpectRect(image->ScreenRect(), p.screen, p.name);
}

// The offset carries the pivot away from the anchor. In the top right case the pivot is the
// widget's own top right corner: 20 units left and 40 down put that corner at pixel (530, 20), and
// a width of 100 px makes the left edge 430. In the offset case the centre moves to (320, 380), so
// the rect starts at (270, 355).
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(
        Placement{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {220, 455, 100, 50}},
        Placement{"offset up right",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {200, 100},
                  {100, 200},
                  {270, 355, 100, 50}},
        Placement{"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -40}, {430, 20, 100, 50}},
        Placement{"bottom left, pivot low", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0}, {0, 910, 100, 50}},
        Placement{"full width bar at top", {0, 1}, {1, 1}, {0.5f, 1}, {-40, 120}, {0, 0}, {10, 0, 520, 60}},
        Placement{
            "stretched with margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}, {25, 25, 490, 910}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, and they
        // must be unique within the suite. Spaces and commas are the characters replaced here, so
        // a new case using other punctuation needs it added to the loop.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ' || c == ',') c = '_';
        return n;
    });

// The bar's anchors span the bottom edge of the panel, not of the canvas, so its width follows the
// panel: 400 - 20 = 380 units, 190 px. Its lower edge sits 5 px above the panel's bottom at 530,
// and 20 px of height bring its top to 505.
TEST_F(LayoutTest, ChildIsLaidOutInsideItsParentRect) {
    Canvas* canvas = MakeCanvas("hud");
    auto* panel = GetScene().CreateObject("panel", canvas->GetGameObject())->AddComponent<Image>();
    panel->size = {400, 200};
    panel->offset = {200, 0};
    auto* bar = GetScene().CreateObject("bar", panel->GetGameObject())->AddComponent<Image>();
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->size = {-20, 40};
    bar->offset = {0, 10};
    // Panel: x 270+100-100 = 270..470, y 480-50 = 430..530. Bar: 10 units in, 10 up, 40 high.
    ExpectRect(panel->ScreenRect(), {270, 430, 200, 100}, "panel");
    ExpectRect(bar->ScreenRect(), {275, 505, 190, 20}, "bar");
}

// An object without a widget gives its children no area, only a point to anchor to. The group's
// 100 units to the right put that point at pixel (320, 480), and the 20 px image is centred on it.
TEST_F(LayoutTest, PlainObjectInBetweenIsAnEmptyRectAtItsOrigin) {
    Canvas* canvas = MakeCanvas("hud");
    GameObject* group = GetScene().CreateObject("group", canvas->GetGameObject());
    group->GetTransform()->SetLocalPosition({100, 0, 0});
    auto* image = GetScene().CreateObject("w", group)->AddComponent<Image>();
    image->size = {40, 40};
    image->Stretch();  // stretching over an empty rect leaves nothing
    EXPECT_TRUE(image->ScreenRect().IsEmpty());
    image->SetAnchor({0.5f, 0.5f});
    // Set again because stretching gave up the earlier size; had 40 x 40 survived over the empty
    // parent, the rect above would not have been empty.
    image->size = {40, 40};
    ExpectRect(image->ScreenRect(), {310, 470, 20, 20}, "under group");
}

// A match of 0 takes the scale from the width and 1 from the height, against the 1080 x 1920
// reference. The tall phone by height gets 2400 / 1920 = 1.25. Halfway, the two fits are
// multiplied as powers: 2 and 1 give the square root of 2, not 1.5.
struct ScreenCase {
    const char* name;
    glm::vec2 screen;
    float match;
    float scale;  // pixels per canvas unit
};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaleTest, CanvasFollowsTheScreenByWidthHeightOrBoth) {
    const ScreenCase& sc = GetParam();
    // Only the touch screen changes here. No frame is stepped afterwards, since a step would bring
    // back the renderer's frame size, which is still 540 x 960.
    Touch::SetScreen(sc.screen);
    Canvas* canvas = MakeCanvas("hud");
    canvas->matchWidthOrHeight = sc.match;
    EXPECT_NEAR(canvas->ScaleFactor(), sc.scale, 1e-4f) << sc.name;
    // The canvas is sized so that units times scale fill the screen exactly on both axes: 1080 x
    // 2400 at 1.25 makes it 864 x 1920 units.
    const glm::vec2 size = canvas->CanvasSize();
    EXPECT_NEAR(size.x * sc.scale, sc.screen.x, 1e-2f) << sc.name;
    EXPECT_NEAR(size.y * sc.scale, sc.screen.y, 1e-2f) << sc.name;
    // A corner-anchored widget keeps its corner whatever the aspect.
    auto* image = GetScene().CreateObject("w", canvas->GetGameObject())->AddComponent<Image>();
    image->SetAnchor({1, 0});
    image->pivot = {1, 0};
    image->size = {100, 100};
    const Rect r = image->ScreenRect();
    EXPECT_NEAR(r.x + r.width, sc.screen.x, 1e-2f) << sc.name;
    EXPECT_NEAR(r.y + r.height, sc.screen.y, 1e-2f) << sc.name;
    EXPECT_NEAR(r.width, 100 * sc.scale, 1e-3f) << sc.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScreenCase{"reference", {1080, 1920}, 0.0f, 1.0f},
                                           ScreenCase{"half size window", {540, 960}, 0.0f, 0.5f},
                                           ScreenCase{"tall phone by width", {1080, 2400}, 0.0f, 1.0f},
                                           ScreenCase{"tall phone by height", {1080, 2400}, 1.0f, 1.25f},
                                           ScreenCase{"blend is geometric", {2160, 1920}, 0.5f, 1.41421356f}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// The layout must take a moved transform as a new offset instead of putting the widget back. The
// offset goes from 0 to (-60, -20), and because it is kept in units from the anchor, the larger
// screen shows the same gap at twice the pixels.
TEST_F(LayoutTest, MovingTheTransformMovesTheWidgetAndKeepsItsAnchor) {
    Canvas* canvas = MakeCanvas("hud");
    auto* image = GetScene().CreateObject("w", canvas->GetGameObject())->AddComponent<Image>();
    image->SetAnchor({1, 1});
    image->pivot = {1, 1};
    image->size = {100, 100};
    ExpectRect(image->ScreenRect(), {490, 0, 50, 50}, "at its corner");
    Transform* t = image->GetTransform();
    t->SetLocalPosition(t->GetLocalPosition() + glm::vec3(-60, -20, 3));
    ExpectRect(image->ScreenRect(), {460, 10, 50, 50}, "moved");
    EXPECT_EQ(image->offset, glm::vec2(-60, -20));
    EXPECT_FLOAT_EQ(t->GetLocalPosition().z, 3.0f);  // depth is the transform's own
    // A wider screen: still 60 x 20 units from the top-right corner.
    Touch::SetScreen({1080, 1920});
    ExpectRect(image->ScreenRect(), {920, 20, 100, 100}, "on a bigger screen");
}

TEST_F(LayoutTest, WidgetScaleAndParentRotationShapeTheScreenRect) {
    Canvas* canvas = MakeCanvas("hud");
    auto* image = GetScene().CreateObject("w", canvas->GetGameObject())->AddComponent<Image>();
    image->size = {200, 100};
    image->offset = {100, 0};
    image->GetTransform()->SetLocalScale({2, 2, 1});
    ExpectRect(image->ScreenRect(), {220, 430, 200, 100}, "scaled about its pivot");
    // Turning the canvas content half round the up axis mirrors positions, not the rect.
    GameObject* holder = GetScene().CreateObject("holder", canvas->GetGameObject());
    holder->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    // Passing false keeps the local placement under the new parent, so the holder's half turn
    // flips the centre from 50 px right of the middle to 50 px left, from 320 to 220. Keeping the
    // world placement would leave nothing to observe.
    image->GetTransform()->SetParent(holder->GetTransform(), false);
    ExpectRect(image->ScreenRect(), {120, 430, 200, 100}, "mirrored");
}
}  // namespace
