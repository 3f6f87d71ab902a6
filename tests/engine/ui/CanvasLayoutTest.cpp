// The layout the UI keeps between hit tests must answer every touch as a layout made afresh
// would, whatever changed in between: widget fields, transforms, activation, the hierarchy,
// the screen, the camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"

namespace {

// The UI under test: a world-space sign behind an overlay with nested, overlapping widgets.
struct Ui {
    // SetUp places it at z = -10, ten units in front of the sign's plane at z = 0. Moving it
    // changes where the sign lands on screen but not the overlay.
    Camera* camera;
    Canvas* hud;
    Canvas* sign;
    Image* panel;  // a, b (with c inside) and group (plain, with d) inside
    Image* a;
    Image* b;
    Image* c;
    // Holds no widget of its own, so d's layout has to reach the panel through a plain object's
    // transform.
    GameObject* group;
    Image* d;
    Image* label;      // on the sign
    GameObject* twin;  // two widgets, the second laid out in the first's rect
};

// One change to the UI, run by all three parameterized tests below. The change gets the UiSystem
// too, because one scenario has to hit-test in the middle of its change.
struct Scenario {
    // Serves both as the test's name suffix and as the label in failure messages.
    const char* name;
    std::function<void(Ui&, Scene&, UiSystem&)> change;
    bool visible = true;      // the change moves what some point hits
    bool needsFrame = false;  // the change lands at the frame's end (destruction)
};

// Builds the UI and compares two answers at a grid of points: Hits() asks the UiSystem, which may
// reuse its kept layout, while Fresh() works the front-most widget out from the widgets' own
// rects. The scene owns the objects, so the pointers in u are good only until TearDown replaces
// that scene.
class KeptLayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* cam = GetScene().CreateObject("camera");
        u.camera = cam->AddComponent<Camera>();
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        // The scale of 0.01 turns canvas units into world units, so the label's 100 x 100 rect is
        // one world unit across.
        GameObject* signObject = GetScene().CreateObject("sign");
        u.sign = signObject->AddComponent<Canvas>();
        u.sign->renderMode = CanvasRenderMode::WorldSpace;
        signObject->GetTransform()->SetLocalScale(glm::vec3(0.01f));
        signObject->GetTransform()->SetLocalPosition({-1, -2, 0});
        u.label = Make("label", signObject);
        u.label->SetAnchor({0, 1});
        u.hud = MakeCanvas("hud");
        // On the 540 x 960 screen a canvas unit is half a pixel, so the panel is centred at pixel
        // (270, 380) and covers x 120 to 420 and y 280 to 480.
        u.panel = Make("panel", u.hud->GetGameObject(), {0, 200}, {600, 400});
        u.a = Make("a", u.panel->GetGameObject(), {-100, 0}, {200, 100});
        // Made after a, so it lies in front where they overlap: a covers x 170 to 270 and b x 245
        // to 345, leaving a 25 pixel strip that belongs to b. The Reordered scenario turns that
        // strip over.
        u.b = Make("b", u.panel->GetGameObject(), {50, 20}, {200, 100});
        u.c = Make("c", u.b->GetGameObject(), {40, 0}, {60, 60});
        u.group = GetScene().CreateObject("group", u.panel->GetGameObject());
        u.d = Make("d", u.group, {-200, -150}, {80, 80});
        u.twin = GetScene().CreateObject("twin", u.hud->GetGameObject());
        auto* first = u.twin->AddComponent<Image>();
        // With the first image out of hit testing, a hit here can only come from the second one,
        // which shows where the second was laid out.
        first->raycastTarget = false;
        first->offset = {200, -500};
        first->size = {150, 150};
        u.twin->AddComponent<Image>();
        // A grid of 45 x 80 = 3600 points, 12 pixels apart. The smallest widget, c, is 30 pixels
        // wide, so at least two columns and two rows of points fall within it.
        for (float x = 3; x < 540; x += 12)
            for (float y = 3; y < 960; y += 12) points.push_back({x, y});
    }

    // The order of calls matters: siblings made later are in front in hit tests.
    Image* Make(const char* name, GameObject* parent, glm::vec2 offset = {0, 0},
                glm::vec2 size = {100, 100}) {
        auto* image = GetScene().CreateObject(name, parent)->AddComponent<Image>();
        image->offset = offset;
        image->size = size;
        return image;
    }

    // What the UI's hit test says at every point.
    std::vector<const Widget*> Hits() {
        // A null entry means that nothing was hit. The vectors hold one entry per point in the
        // order of points, so two of them can be compared directly.
        std::vector<const Widget*> hits;
        for (const glm::vec2 p : points) hits.push_back(ui.HitTest(p).widget);
        return hits;
    }

    // The front-most raycast target at every point by rects laid out afresh: the sign's widgets
    // behind the overlay's, later in the hierarchy in front.
    std::vector<const Widget*> Fresh() {
        // Filled from back to front. The activity, raycast and depth checks are made here once per
        // widget, so the loop over the points has only rects to test.
        std::vector<std::pair<Widget*, Rect>> shown;
        for (Canvas* canvas : {u.sign, u.hud}) {
            if (!canvas->IsActiveAndEnabled()) continue;
            for (Widget* w : canvas->GetGameObject()->GetComponentsInChildren<Widget>())
                if (w->IsActiveAndEnabled() && w->raycastTarget && InView(*canvas, *w))
                    shown.emplace_back(w, w->ScreenRect());
        }
        std::vector<const Widget*> hits;
        for (const glm::vec2 p : points) {
            const Widget* hit = nullptr;
            // There is no early exit: a later match overwrites an earlier one, so the last rect
            // containing the point, the front-most, wins.
            for (const auto& [w, r] : shown)
                if (r.Contains(p)) hit = w;
            hits.push_back(hit);
        }
        return hits;
    }

    // A world-space widget counts only within the camera's depth range (these are centred).
    bool InView(const Canvas& canvas, const Widget& w) const {
        if (!canvas.IsWorldSpace()) return true;
        const CameraView view = u.camera->View();
        // Tests the depth of the widget's position alone, not of its corners, so a widget
        // straddling a depth limit would need more than this.
        return view.InDepthRange(view.WorldToScreen(w.GetTransform()->GetPosition()).z);
    }

    // Hits first, so the kept layout, not the fresh one, is the first to see the change.
    void ExpectFresh(const char* when) {
        const std::vector<const Widget*> hits = Hits();
        const std::vector<const Widget*> fresh = Fresh();
        ASSERT_EQ(hits.size(), fresh.size());
        // Counts every mismatch but prints the first three, since one misplaced widget can fail at
        // hundreds of points. The increment sits behind the && and so runs on mismatches only.
        int wrong = 0;
        for (size_t i = 0; i < hits.size(); ++i)
            if (hits[i] != fresh[i] && ++wrong <= 3)
                ADD_FAILURE() << when << ": at " << points[i].x << "," << points[i].y << " hit "
                              << (hits[i] ? hits[i]->GetGameObject()->name : "nothing") << ", fresh layout "
                              << (fresh[i] ? fresh[i]->GetGameObject()->name : "nothing");
        EXPECT_EQ(wrong, 0) << when;
    }

    Ui u{};
    std::vector<glm::vec2> points;
};

// Kept apart from KeptLayoutTest so that a plain TEST_F can use the same UI without a scenario;
// GetParam() is valid only in a parameterized test.
class CanvasLayoutTest : public KeptLayoutTest, public testing::WithParamInterface<Scenario> {};

// A canvas inside another is part of it: laid out and hit as the rest of it, before and after
// the inner one comes, is seen and goes.
TEST_F(KeptLayoutTest, ACanvasInsideAnotherIsPartOfIt) {
    Step();
    const std::vector<const Widget*> before = Hits();
    Canvas* inner = u.group->AddComponent<Canvas>();
    // Asked before any frame has run with the inner canvas, then again after one, so both the hit
    // test's own update and the frame's are covered.
    EXPECT_EQ(Hits(), before);
    Step();
    EXPECT_EQ(Hits(), before);
    GetScene().Destroy(inner);
    // Destruction lands at the frame's end, so the inner canvas is gone only after this step.
    Step();
    EXPECT_EQ(Hits(), before);
}

// Most changes get no frame before the hit test, so the hit test itself has to notice them.
// Scenarios that destroy something step first, as the object lives on until the frame ends.
TEST_P(CanvasLayoutTest, HitsAsAFreshLayoutRightAfterTheChange) {
    const Scenario& s = GetParam();
    Step();
    ExpectFresh("before");
    const std::vector<const Widget*> before = Hits();
    s.change(u, GetScene(), ui);
    if (s.needsFrame) Step();
    ExpectFresh(s.name);
    // Guards the scenario itself: a change that moved no hit would let ExpectFresh pass without
    // proving anything. Nothing is the one scenario that expects equal hits.
    EXPECT_EQ(Hits() != before, s.visible) << s.name;
}

// No hit test comes between the change and the frame, so a frame without a draw list is the first
// to meet the change and must not leave a stale layout behind.
TEST_P(CanvasLayoutTest, HitsAsAFreshLayoutAfterAnUnseenFrame) {
    render.SetListWanted(false);
    Step();
    ExpectFresh("before");
    GetParam().change(u, GetScene(), ui);
    Step();
    ExpectFresh(GetParam().name);
}

TEST_P(CanvasLayoutTest, HitsAsAFreshLayoutAfterADrawnFrame) {
    Step();
    ExpectFresh("before");
    GetParam().change(u, GetScene(), ui);
    Step();
    ExpectFresh(GetParam().name);
}

// The last argument names each test after its scenario. GoogleTest requires these names to be
// unique and free of spaces and punctuation, so a new scenario needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasLayoutTest,
    testing::
        Values(
            Scenario{"Nothing", [](Ui&, Scene&, UiSystem&) {}, false},
            Scenario{"OffsetChanged",
                     [](Ui& u, Scene&, UiSystem&) {
                         u.b->offset = {-60, -90};
                     }},
            Scenario{"ParentSizeChanged",
                     [](Ui& u, Scene&, UiSystem&) {
                         // The children are placed from the panel's centre and stay put; the hits
                         // change around them as the panel grows to x 45 to 495 and y 205 to 555.
                         u.panel->size = {900, 700};
                     }},
            Scenario{"AnchorsChanged",
                     [](Ui& u, Scene&, UiSystem&) {
                         u.a->SetAnchor({0, 1});
                     }},
            Scenario{"StretchedToItsParent", [](Ui& u, Scene&, UiSystem&) { u.c->Stretch(5); }},
            Scenario{"PivotChanged",
                     [](Ui& u, Scene&, UiSystem&) {
                         u.a->pivot = {0, 0};
                     }},
            Scenario{"TransformMoved",
                     [](Ui& u, Scene&, UiSystem&) {
                         // Goes past the widget's fields, so a check of offset, size and anchors
                         // alone would miss it.
                         u.c->GetTransform()->SetLocalPosition({-150, 80, 0});
                     }},
            Scenario{"PlainParentMoved",
                     [](Ui& u, Scene&, UiSystem&) {
                         u.group->GetTransform()->SetLocalPosition({300, 0, 0});
                     }},
            Scenario{"ParentRotated",
                     [](Ui& u, Scene&, UiSystem&) {
                         u.panel->GetTransform()->SetLocalEulerAngles({0, 0, 30});
                     }},
            Scenario{"ParentScaled",
                     [](Ui& u, Scene&, UiSystem&) {
                         u.panel->GetTransform()->SetLocalScale({1.5f, 0.5f, 1});
                     }},
            Scenario{"MovedAwayAndBackWithALayoutBetween",
                     [](Ui& u, Scene&, UiSystem&) {
                         // Offset and transform end as they were, but a layout between took
                         // the transform to a new place: the next layout moves the widget back
                         // from that place, and so away from where it was.
                         Transform* t = u.b->GetTransform();
                         const glm::vec3 was = t->GetLocalPosition();
                         u.b->offset += glm::vec2(200, 0);
                         (void)u.b->ScreenRect();
                         u.b->offset -= glm::vec2(200, 0);
                         // Comparing offset and position with their earlier values finds no
                         // difference here, yet the scenario still expects the hits to move.
                         t->SetLocalPosition(was);
                     }},
            Scenario{"SubtreeHidden",
                     [](Ui& u, Scene&, UiSystem&) { u.b->GetGameObject()->SetActive(false); }},
            Scenario{"SubtreeShownAgain",
                     [](Ui& u, Scene&, UiSystem& ui) {
                         // The hit test at the panel's centre forces a layout while the subtree is
                         // hidden. Showing it again would merely restore the old hits, so b also
                         // gets a new offset that the next layout must pick up.
                         u.panel->GetGameObject()->SetActive(false);
                         (void)ui.HitTest({270, 380});
                         u.panel->GetGameObject()->SetActive(true);
                         u.b->offset = {150, -100};
                     }},
            Scenario{"WidgetDisabled", [](Ui& u, Scene&, UiSystem&) { u.b->SetEnabled(false); }},
            Scenario{"RaycastTurnedOff", [](Ui& u, Scene&, UiSystem&) { u.a->raycastTarget = false; }},
            Scenario{"SecondWidgetDisabled",
                     [](Ui& u, Scene&, UiSystem&) { u.twin->GetComponents<Image>()[1]->SetEnabled(false); }},
            Scenario{"FirstWidgetMovesTheSecond",
                     [](Ui& u, Scene&, UiSystem&) {
                         // The second image's fields are untouched; it has to follow because it
                         // takes its rect from the first.
                         u.twin->GetComponent<Image>()->offset = {-200, -600};
                     }},
            Scenario{"ChildAdded",
                     [](Ui& u, Scene& s, UiSystem&) {
                         auto* e = s.CreateObject("e", u.group)->AddComponent<Image>();
                         e->offset = {250, -150};
                     }},
            Scenario{"WidgetAddedToAPlainObject",
                     [](Ui& u, Scene&, UiSystem&) {
                         // The group already has a child, d, which now gets a widget between
                         // itself and the panel.
                         u.group->AddComponent<Image>()->size = {50, 50};
                     }},
            Scenario{"Reparented",
                     [](Ui& u, Scene&, UiSystem&) {
                         u.c->GetTransform()->SetParent(u.group->GetTransform(), false);
                     }},
            Scenario{"MovedToAnotherCanvas",
                     [](Ui& u, Scene&, UiSystem&) {
                         // Affects two canvases at once: the overlay loses a, and the sign gains
                         // it, behind the overlay.
                         u.a->GetTransform()->SetParent(u.sign->GetGameObject()->GetTransform(), false);
                     }},
            Scenario{"Reordered", [](Ui& u, Scene&, UiSystem&) { u.a->GetTransform()->SetAsLastSibling(); }},
            Scenario{"Destroyed", [](Ui& u, Scene& s, UiSystem&) { s.Destroy(u.b->GetGameObject()); }, true,
                     true},
            Scenario{"ComponentDestroyed", [](Ui& u, Scene& s, UiSystem&) { s.Destroy(u.b); }, true, true},
            Scenario{"ScreenResized", [](Ui&, Scene&, UiSystem&) { Touch::SetScreen({720, 1100}); }},
            Scenario{"ReferenceResolutionChanged",
                     [](Ui& u, Scene&, UiSystem&) { u.hud->referenceResolution = {800, 1500}; }},
            Scenario{"OverlayHidden", [](Ui& u, Scene&, UiSystem&) { u.hud->SetEnabled(false); }},
            Scenario{
                "CameraMoved",
                [](Ui& u, Scene&,
                   UiSystem&) { u.camera->GetTransform()->SetLocalPosition({0.7f, 0.3f, -10}); }},
            Scenario{
                "SignMoved",
                [](Ui& u, Scene&, UiSystem&) {
                    u.sign->GetTransform()->SetLocalPosition({1, -1, 0});
                }},
            Scenario{"SignResized", [](Ui& u, Scene&, UiSystem&) { u.sign->size = {300, 100}; }},
            Scenario{
                "SignBehindTheCamera",
                [](Ui& u, Scene&, UiSystem&) { u.sign->GetTransform()->SetLocalPosition({-1, -2, -20}); }}),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
