/*
 * Checks how renderer components in a scene become draw commands and, in two tests, finished
 * pixels. The fixture sets up a camera and a 200 by 200 screen on which one world unit is 50
 * pixels, so expected positions can be worked out by hand. Make adds a renderer to the scene,
 * Build turns the scene into the fixture's DrawList, and tests read commands, colours or order
 * from it; the image tests give the system a PngBackend instead. Enabled renderers sit in a list
 * reached through a static call, and Time is global too, which is why the fixture resets it before
 * and after a test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "ImageCompare.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RoundedRectRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/png/PngBackend.h"

namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        GameObject* camObject = scene().CreateObject("Main Camera");
        camObject->tag = Camera::MAIN_CAMERA_TAG;
        // The camera looks along +z, so a renderer's depth is its z plus 10: an object at z 0 has
        // depth 10.
        camObject->GetTransform()->SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        // This is half the visible height. The world origin lands at pixel (100, 100) and y flips,
        // so world (1, 1) is pixel (150, 50).
        camera->orthographicSize = 2;  // 4 units tall
        camera->backgroundColor = Color::FromHex("#203040");
        render.SetScreenSize({200, 200});  // 50 pixels per unit
    }
    void TearDown() override { Time::Reset(); }

    Scene& scene() { return engine.GetScene(); }
    template <class T>
    T* Make(const char* name, glm::vec3 position) {
        // Puts each renderer on an object of its own and places it before the component is added,
        // so the renderer never exists at another position.
        GameObject* o = scene().CreateObject(name);
        o->GetTransform()->SetPosition(position);
        return o->AddComponent<T>();
    }
    const DrawList& Build() {
        // Refills the one shared list and returns a reference to it, so what an earlier call
        // returned shows the new content after the next Build.
        render.Build(scene(), list);
        return list;
    }

    Engine engine;
    RenderSystem render;
    Camera* camera = nullptr;
    DrawList list;
};

// Adds one marker to each pass, in colours that the ordering test can find in the sorted commands.
struct MarkerLayer : RenderLayer {
    void DrawWorld(RenderContext& ctx) override { ctx.list.AddCircle({1, 1}, 1, Color::Red()); }
    void DrawOverlay(RenderContext& ctx) override { ctx.list.AddRect({0, 0, 20, 20}, Color::Green()); }
};

}  // namespace

TEST_F(RenderSystemTest, SmallSceneMatchesTheReferenceImage) {
    // The objects lie at different z, from the ground at 1 to the label at -2, so the picture
    // depends on depth wherever they overlap.
    auto* ground = Make<RectRenderer>("ground", {0, -1.5f, 1});
    ground->size = {4, 1};
    ground->color = Color::FromHex("#7a5230");
    auto* block = Make<RoundedRectRenderer>("block", {-1, 0, 0});
    block->size = {1.2f, 0.8f};
    block->cornerRadius = 0.2f;
    block->GetTransform()->SetEulerAngles({0, 0, 20});
    block->SetSharedMaterial(Material::Create("stone", Color::FromHex("#9aa4b0")));
    auto* ore = Make<CircleRenderer>("ore", {0.8f, 0.3f, -0.5f});
    ore->radius = 0.45f;
    ore->color = Color::FromHex("#f2c14e");
    auto* ring = Make<CircleRenderer>("ring", {0.8f, 0.3f, -0.6f});
    ring->radius = 0.6f;
    ring->ringWidth = 0.08f;
    auto* gem = Make<PolygonRenderer>("gem", {-0.2f, 1.2f, 0});
    gem->points = {{0, 0.4f}, {0.3f, 0}, {0, -0.4f}, {-0.3f, 0}};
    gem->vertexColors = {Color::FromHex("#7fe0ff"), Color::FromHex("#3080ff"), Color::FromHex("#1040a0"),
                         Color::FromHex("#3080ff")};
    auto* rope = Make<LineRenderer>("rope", {0, 0, -1});
    rope->positions = {{-1.8f, 1.8f, 0}, {-1.2f, 1.4f, 0}, {-0.6f, 1.7f, 0}};
    rope->width = 0.06f;
    rope->startColor = Color::White();
    rope->endColor = Color::White().WithAlpha(0.2f);
    auto* label = Make<TextRenderer>("label", {0, -1.5f, -2});
    label->text = "<sprite=0>42";
    label->fontSize = 0.4f;
    label->style.bold = true;
    label->style.outlineWidth = 1;

    PngBackend png(200, 200);
    render.SetBackend(&png);
    render.Render(scene());
    // Allows 160 of the 40000 pixels to be off by more than the default tolerance.
    ExpectMatchesReference(png.Capture(), "scene");
}

TEST_F(RenderSystemTest, PlacesShapesThroughTheCameraAndTheirTransform) {
    auto* rect = Make<RectRenderer>("rect", {1, 1, 0});
    rect->size = {2, 1};
    rect->GetTransform()->SetLocalScale({1, 2, 1});
    rect->GetTransform()->SetEulerAngles({0, 0, 30});
    auto* circle = Make<CircleRenderer>("circle", {-1, 0, 3});
    circle->radius = 0.5f;
    circle->GetTransform()->SetLocalScale({2, 1, 1});
    const DrawList& l = Build();
    ASSERT_EQ(l.Size(), 2u);
    // Both shapes are opaque to the index: commands are stored in the order the renderers were
    // enabled, here the rect and then the circle, whatever their depth.
    const DrawCommand& r = l.Commands()[0];
    EXPECT_EQ(r.kind, DrawKind::Rect);
    EXPECT_NEAR(r.rect.Center().x, 150, 1e-3);
    EXPECT_NEAR(r.rect.Center().y, 50, 1e-3);
    // Size times scale is 2 by 2 units, which is 100 by 100 pixels. The turn is kept apart in
    // rotation and does not widen the rect.
    EXPECT_NEAR(r.rect.width, 100, 1e-3);
    EXPECT_NEAR(r.rect.height, 100, 1e-3);
    // Counter-clockwise in the world is counter-clockwise on screen: negative in y-down terms.
    EXPECT_NEAR(r.rotation, -glm::radians(30.0f), 1e-4);
    EXPECT_FLOAT_EQ(r.z, 10);
    const DrawCommand& c = l.Commands()[1];
    EXPECT_EQ(c.kind, DrawKind::Circle);
    EXPECT_NEAR(c.Center().x, 50, 1e-3);
    EXPECT_NEAR(c.Center().y, 100, 1e-3);
    // A circle stays a circle under uneven scale: 0.5 times the larger factor 2 is 1 unit, or 50
    // pixels.
    EXPECT_NEAR(c.radius, 50, 1e-3) << "radius follows the larger scale";
    EXPECT_FLOAT_EQ(c.z, 13);
}

TEST_F(RenderSystemTest, OnlyVisibleRenderersDraw) {
    auto* shown = Make<CircleRenderer>("shown", {0, 0, 0});
    auto* inactive = Make<CircleRenderer>("inactive", {0, 0, 0});
    inactive->GetGameObject()->SetActive(false);
    auto* disabled = Make<CircleRenderer>("disabled", {0, 0, 0});
    disabled->SetEnabled(false);
    auto* masked = Make<CircleRenderer>("masked", {0, 0, 0});
    // The mask has one bit per layer; clearing bit 5 hides layer 5 and leaves the default layer of
    // the others visible.
    masked->GetGameObject()->layer = 5;
    camera->cullingMask = ~(1u << 5);
    // At z -20 this is 10 units behind the camera.
    auto* behind = Make<CircleRenderer>("behind", {0, 0, -20});
    auto* beyond = Make<CircleRenderer>("beyond", {0, 0, 0});
    camera->farClipPlane = 50;
    // Depth is 45 + 10 = 55, past the far plane at 50. A test against z instead of depth would
    // still draw it.
    beyond->GetTransform()->SetPosition({0, 0, 45});
    shown->color = Color::Red();
    (void)behind;
    const DrawList& l = Build();
    ASSERT_EQ(l.Size(), 1u);
    EXPECT_EQ(l.Commands()[0].color, Color::Red());
}

TEST_F(RenderSystemTest, DepthOrdersBeforeSortingOrderAndLayersAddBothPasses) {
    auto* nearRect = Make<RectRenderer>("near", {0, 0, -1});
    // The sorting orders of near and far are set against their depth, so an order that looked at
    // them first would come out reversed.
    nearRect->sortingOrder = -5;
    auto* farRect = Make<RectRenderer>("far", {0, 0, 1});
    farRect->sortingOrder = 5;
    auto* tieLow = Make<RectRenderer>("tie low", {0, 0, 0});
    auto* tieHigh = Make<RectRenderer>("tie high", {0, 0, 0});
    tieHigh->sortingOrder = 1;
    tieLow->sortingOrder = 0;
    // The shades of red serve as labels: they tell which renderer each sorted command came from.
    nearRect->color = Color(0.1f, 0, 0);
    farRect->color = Color(0.2f, 0, 0);
    tieLow->color = Color(0.3f, 0, 0);
    tieHigh->color = Color(0.4f, 0, 0);
    MarkerLayer layer;
    render.AddLayer(&layer);
    const DrawList& l = Build();
    std::vector<Color> order;
    // Sorted gives indexes into Commands in drawing order; the commands themselves stay where they
    // were added.
    for (uint32_t i : l.Sorted()) order.push_back(l.Commands()[i].color);
    // Depths 11, 10, 10, 9, then the layer's world circle at depth 0 and the overlay last; only
    // the two at depth 10 are ordered by sorting order (the near one's -5 does not pull it back).
    const std::vector<Color> expected = {Color(0.2f, 0, 0), Color(0.3f, 0, 0), Color(0.4f, 0, 0),
                                         Color(0.1f, 0, 0), Color::Red(),      Color::Green()};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(l.Commands()[l.Sorted().back()].pass, DrawPass::Overlay);
    // The layer is local to the test while render belongs to the fixture and outlives it, so the
    // pointer has to be taken out here.
    render.RemoveLayer(&layer);
}

TEST_F(RenderSystemTest, SharedMaterialRecoloursEveryUserUntilOneTakesItsOwn) {
    auto stone = Material::Create("stone", Color::Blue());
    auto* a = Make<CircleRenderer>("a", {0, 0, 0});
    auto* b = Make<CircleRenderer>("b", {0, 0, 0});
    a->SetSharedMaterial(stone);
    b->SetSharedMaterial(stone);
    // The renderer's own colour multiplies the material's: half-clear white times green gives
    // green at alpha 0.5.
    b->color = Color(1, 1, 1, 0.5f);
    // Changed after both were assigned, so the new colour shows only if they share the material
    // and did not copy it.
    stone->color = Color::Green();
    EXPECT_EQ(a->EffectiveColor(), Color::Green());
    EXPECT_EQ(b->EffectiveColor(), Color(0, 1, 0, 0.5f));
    // Asking for the material to change it gives this renderer a copy of its own, named after the
    // original with "(Instance)" added. The shared one and its other user keep their green.
    a->GetMaterial().color = Color::Red();  // a's own copy now
    EXPECT_EQ(a->EffectiveColor(), Color::Red());
    EXPECT_EQ(b->EffectiveColor(), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(stone->color, Color::Green());
    EXPECT_EQ(a->GetSharedMaterial()->name, "stone (Instance)");
    // Assigning the shared material again drops the private copy, and the red with it.
    a->SetSharedMaterial(stone);
    EXPECT_EQ(a->EffectiveColor(), Color::Green());
}

TEST_F(RenderSystemTest, TrailRecordsFadesAndForgets) {
    auto* trail = Make<TrailRenderer>("trail", {0, 0, 0});
    trail->time = 0.5f;
    trail->width = 0.1f;
    trail->minVertexDistance = 0.05f;
    Transform* t = trail->GetTransform();
    const float dt = 0.1f;
    // Each move of 0.5 is well over the minimum distance of 0.05, so each of the four steps
    // records a point.
    for (int i = 0; i < 4; ++i) {
        t->SetPosition({0.5f * static_cast<float>(i), 0, 0});
        engine.Step(dt);
    }
    ASSERT_EQ(trail->Points().size(), 4u);
    engine.Step(dt);  // standing still adds nothing
    EXPECT_EQ(trail->Points().size(), 4u);

    const DrawList& l = Build();
    ASSERT_EQ(l.Size(), 1u);
    const DrawCommand& c = l.Commands()[0];
    EXPECT_EQ(c.kind, DrawKind::Polyline);
    // 0.1 units at 50 pixels per unit.
    EXPECT_NEAR(c.width, 5.0f, 1e-4f);
    const auto colours = l.Colors(c);
    ASSERT_EQ(colours.size(), 5u);  // four recorded points and the head
    for (size_t i = 1; i < colours.size(); ++i)
        EXPECT_GT(colours[i].a, colours[i - 1].a) << "older is fainter";
    // Three more moves and the step standing still make its age 0.4 s out of a life of 0.5 s, so
    // its alpha is 0.2.
    EXPECT_NEAR(colours[0].a, 1.0f - 0.4f / 0.5f, 1e-3f);  // first point is 0.4 s old
    EXPECT_FLOAT_EQ(colours.back().a, 1.0f);

    trail->emitting = false;
    // The youngest point is already 0.1 s old, and 0.6 s more takes every point past its 0.5 s.
    // With none left, the head alone draws nothing.
    for (int i = 0; i < 6; ++i) engine.Step(dt);
    EXPECT_TRUE(trail->Points().empty()) << "every point outlives `time` at most";
    EXPECT_TRUE(Build().Empty());

    trail->emitting = true;
    // The first step records where the object stands and the second records the place it moved to,
    // which makes two points.
    engine.Step(dt);
    t->SetPosition({3, 0, 0});
    engine.Step(dt);
    EXPECT_EQ(trail->Points().size(), 2u);
    trail->SetEnabled(false);
    EXPECT_TRUE(trail->Points().empty()) << "disabling forgets the trail";
}

TEST_F(RenderSystemTest, EngineStepDrawsAFrameThroughTheBackend) {
    auto* sun = Make<CircleRenderer>("sun", {0, 0, 0});
    sun->radius = 1;
    sun->color = Color::Yellow();
    PngBackend png(200, 200);
    render.SetBackend(&png);
    engine.AddSystem(&render);
    engine.Step(1.0f / 60.0f);
    // The engine is declared before render and so outlives it; the system is removed before either
    // it or the local backend goes away.
    engine.RemoveSystem(&render);
    const PngImage img = png.Capture();
    // The sun covers 50 pixels around the middle, so this pixel lies deep inside it and the one at
    // (2, 2) far outside. 0x40 is the blue part of the camera's background colour.
    EXPECT_EQ(img.At(100, 100)[0], 255);  // the sun's middle
    EXPECT_EQ(img.At(2, 2)[2], 0x40);     // the camera's background
    EXPECT_EQ(camera->ScreenSize(), glm::vec2(200, 200));
}

TEST_F(RenderSystemTest, FollowsRenderersAsTheyComeAndGo) {
    auto* a = Make<CircleRenderer>("a", {0, 0, 0});
    auto* b = Make<CircleRenderer>("b", {0, 0, 0});
    a->color = Color::Red();
    b->color = Color::Blue();
    EXPECT_EQ(Build().Size(), 2u);
    // Nothing is told to the render system: the next Build has to notice by itself that the
    // renderer was switched off or on.
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(Build().Size(), 1u);
    a->GetGameObject()->SetActive(true);
    scene().Destroy(b->GetGameObject());
    engine.Step(0.01f);  // destruction happens at the end of the frame
    ASSERT_EQ(Build().Size(), 1u);
    EXPECT_EQ(list.Commands()[0].color, Color::Red());
    Scene other;  // renderers of another scene never show
    other.CreateObject("elsewhere")->AddComponent<CircleRenderer>();
    EXPECT_EQ(Build().Size(), 1u);
}

// The enabled list keeps the order renderers were enabled in (it breaks ties of depth and
// sorting order) through disables, re-enables and destruction, and holds only enabled ones.
TEST_F(RenderSystemTest, TheEnabledRenderersKeepTheirOrderThroughDisablesAndDestruction) {
    // All eight share one position and sorting order, so nothing but the order of enabling tells
    // them apart.
    std::vector<RectRenderer*> made;
    for (int i = 0; i < 8; ++i) made.push_back(Make<RectRenderer>("r", {0, 0, 0}));
    // Turns the enabled list into indexes of made, skipping any renderer that is not one of these,
    // so the checks can be written as plain numbers.
    auto order = [&] {
        std::vector<int> seen;
        for (Renderer* r : Renderer::AllEnabled())
            for (size_t i = 0; i < made.size(); ++i)
                if (r == made[i]) seen.push_back(static_cast<int>(i));
        return seen;
    };
    ASSERT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    made[2]->GetGameObject()->SetActive(false);
    // Switched off through the component and never switched on again, where number 2 above goes
    // off through its object. Both ways must leave the list.
    made[5]->SetEnabled(false);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 4, 6, 7}));
    // Back at the end, as when first enabled.
    made[2]->GetGameObject()->SetActive(true);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 4, 6, 7, 2}));
    // Many holes at once, closed in one go before the list is read.
    for (int i : {0, 3, 4, 6}) made[static_cast<size_t>(i)]->GetGameObject()->SetActive(false);
    for (int i : {0, 3}) made[static_cast<size_t>(i)]->GetGameObject()->SetActive(true);
    // Before this the order was 0, 1, 3, 4, 6, 7, 2. Taking out 0, 3, 4 and 6 leaves 1, 7, 2, and
    // then 0 and 3 join at the end in the order they were switched on.
    EXPECT_EQ(order(), (std::vector<int>{1, 7, 2, 0, 3}));
    scene().Destroy(made[7]->GetGameObject());
    // Carries out the pending destruction directly, without running a frame.
    scene().ProcessDestroyed();
    // The component is gone, so its pointer is cleared; no entry of the list can match a null one.
    made[7] = nullptr;
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0, 3}));
    // A gap left by the disabled or destroyed renderers must not reach a reader of the list as a
    // null entry.
    for (Renderer* r : Renderer::AllEnabled()) EXPECT_NE(r, nullptr);
}
