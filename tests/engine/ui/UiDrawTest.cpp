// What the UI puts into the frame's draw list: passes, order, fills, text, press feedback and
// world-space canvases seen through the camera.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace {
class UiDrawTest : public UiFixture {
protected:
    // The frame's commands in drawing order.
    std::vector<const DrawCommand*> Drawn() {
        // Changes to widgets reach the list only through a frame, so every call steps one. The
        // pointers lead into the renderer's own list; a test that compares frames should copy the
        // values it needs before calling again.
        Step();
        std::vector<const DrawCommand*> out;
        for (uint32_t i : render.List().Sorted()) out.push_back(&render.List().Commands()[i]);
        return out;
    }
    Image* MakeImage(Component* parent, const char* name, glm::vec2 size, Color color) {
        auto* image = GetScene().CreateObject(name, parent->GetGameObject())->AddComponent<Image>();
        image->size = size;
        image->color = color;
        return image;
    }
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The canvases are created in the opposite order to their sort order, so creation order alone
// would fail. Within a canvas a child draws right after its parent and before the parent's next
// sibling, which is why blue comes between green and yellow.
TEST_F(UiDrawTest, OverlaysDrawInTheOverlayPassInCanvasAndHierarchyOrder) {
    Canvas* top = MakeCanvas("top", 2);
    Canvas* bottom = MakeCanvas("bottom", 1);
    MakeImage(top, "t", {100, 100}, Color::Red());
    Image* parent = MakeImage(bottom, "b1", {100, 100}, Color::Green());
    MakeImage(parent, "b1 child", {50, 50}, Color::Blue());
    MakeImage(bottom, "b2", {100, 100}, Color::Yellow());
    const auto cmds = Drawn();
    ASSERT_EQ(cmds.size(), 4u);
    const std::vector<Color> order{Color::Green(), Color::Blue(), Color::Yellow(), Color::Red()};
    for (size_t i = 0; i < cmds.size(); ++i) {
        EXPECT_EQ(cmds[i]->pass, DrawPass::Overlay);
        EXPECT_EQ(cmds[i]->color, order[i]) << i;
    }
    ExpectRect(cmds[1]->rect, {257.5f, 467.5f, 25, 25});
}

// The bar is 400 units wide, 200 px from x 170. A plain rect is cut by narrowing it, 0.25 giving
// 50 px, and a fill of 1.7 is held at the full width. A rounded one keeps its whole rect and is
// clipped instead, so a half fill draws 200 px behind a 100 px clip. The corner radius is scaled
// like any other length.
TEST_F(UiDrawTest, FillAmountDrawsTheLeftShareOfTheRect) {
    Canvas* canvas = MakeCanvas("hud");
    Image* bar = MakeImage(canvas, "bar", {400, 40}, Color::Green());
    struct Case {
        float fill;
        float radius;
        DrawKind kind;
        float drawnWidth;  // of the command's rect
        float clipWidth;   // 0: no clip
    };
    const std::vector<Case> cases{{1.0f, 0, DrawKind::Rect, 200, 0},
                                  {0.25f, 0, DrawKind::Rect, 50, 0},
                                  {1.7f, 0, DrawKind::Rect, 200, 0},
                                  {0.5f, 10, DrawKind::RoundedRect, 200, 100},
                                  {1.0f, 10, DrawKind::RoundedRect, 200, 0}};
    for (const Case& c : cases) {
        bar->fillAmount = c.fill;
        bar->cornerRadius = c.radius;
        const auto cmds = Drawn();
        ASSERT_EQ(cmds.size(), 1u) << c.fill;
        EXPECT_EQ(cmds[0]->kind, c.kind) << c.fill;
        EXPECT_FLOAT_EQ(cmds[0]->rect.x, 170.0f) << c.fill;
        EXPECT_FLOAT_EQ(cmds[0]->rect.width, c.drawnWidth) << c.fill;
        // The list gives null for a command without a clip, and a full rounded bar must have none.
        const Rect* clip = render.List().Clip(*cmds[0]);
        EXPECT_EQ(clip != nullptr, c.clipWidth > 0) << c.fill;
        if (clip) {
            EXPECT_FLOAT_EQ(clip->width, c.clipWidth) << c.fill;
        }
        if (c.radius > 0) {
            EXPECT_FLOAT_EQ(cmds[0]->radius, c.radius * 0.5f);
        }
    }
    // An empty bar adds no command at all, rather than one of zero width.
    bar->fillAmount = 0.0f;
    EXPECT_TRUE(Drawn().empty());
}

// Font size, outline and rect are all in canvas units and halve on this screen: 60 to 30, 4 to 2,
// and 300 x 80 to 150 x 40 px. The sprite tag reaches the command unparsed.
TEST_F(UiDrawTest, LabelDrawsItsRichTextScaledToTheScreen) {
    Canvas* canvas = MakeCanvas("hud");
    auto* label = GetScene().CreateObject("price", canvas->GetGameObject())->AddComponent<TextLabel>();
    label->text = "<sprite=0>1.50K";
    label->size = {300, 80};
    label->fontSize = 60;
    label->hAlign = HAlign::Left;
    label->outlineWidth = 4;
    label->color = Color::Yellow();
    const auto cmds = Drawn();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->kind, DrawKind::Text);
    EXPECT_EQ(render.List().Text(*cmds[0]), "<sprite=0>1.50K");
    EXPECT_FLOAT_EQ(cmds[0]->width, 30.0f);
    EXPECT_FLOAT_EQ(cmds[0]->text.outlineWidth, 2.0f);
    EXPECT_EQ(cmds[0]->text.hAlign, HAlign::Left);
    EXPECT_EQ(cmds[0]->color, Color::Yellow());
    ExpectRect(cmds[0]->rect, {195, 460, 150, 40});
}

TEST_F(UiDrawTest, HeldButtonShrinksAndDarkensWithItsContent) {
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0}, {200, 100});
    auto* label = GetScene().CreateObject("label", b->GetGameObject())->AddComponent<TextLabel>();
    label->text = "GO";
    label->Stretch();
    auto idle = Drawn();
    ASSERT_EQ(idle.size(), 2u);
    // Copied out before the next frame, as the later checks compare against these values.
    const Rect idleRect = idle[0]->rect;
    const float idleText = idle[1]->width;

    Touch::Inject(0, Screen({0, 0}), true);
    const auto held = Drawn();
    ASSERT_EQ(held.size(), 2u);
    const float s = b->pressedScale;
    // The press shrinks the button about its centre. The stretched label has to follow in both
    // rect and text size, or the writing would spill over the smaller button.
    ExpectRect(held[0]->rect, Rect::FromCenter(idleRect.Center(), idleRect.Size() * s));
    ExpectRect(held[1]->rect, held[0]->rect);
    EXPECT_FLOAT_EQ(held[1]->width, idleText * s);
    EXPECT_EQ(held[0]->color, Color::White() * b->pressedTint);

    // The finger is still down, yet the button goes back to its full size: a greyed button shows
    // no press.
    b->interactable = false;
    const auto grey = Drawn();
    const Color c = grey[0]->color;
    EXPECT_NEAR(c.r, c.g, 1e-6f);  // white greys to a grey
    EXPECT_LT(c.r, 1.0f);
    ExpectRect(grey[0]->rect, idleRect);
}

// Darkening pure red would leave green at 0 and the difference as large as the red itself. A small
// difference with red still ahead shows that the colour was pulled towards grey.
TEST_F(UiDrawTest, DisabledButtonsAreGreyNotJustDarker) {
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0});
    b->GetComponent<Image>()->color = Color::Red();
    b->interactable = false;
    const Color c = Drawn()[0]->color;
    EXPECT_LT(c.r - c.g, 0.2f);  // most of the red is gone
    EXPECT_GT(c.r, c.g);         // a hint is left
}

class WorldCanvasTest : public UiDrawTest {
protected:
    void SetUp() override {
        UiDrawTest::SetUp();
        GameObject* camObject = GetScene().CreateObject("camera");
        camObject->tag = Camera::MAIN_CAMERA_TAG;
        camObject->GetTransform()->SetPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        // The view is twice this value high, so 960 px over 10 world units gives the 96.
        camera->orthographicSize = 5.0f;  // 96 pixels per world unit on 960 high
        // A 200 x 100 canvas at 0.01 world units per canvas unit: 2 x 1 world units at (1, 2).
        canvas = MakeCanvas("panel");
        canvas->renderMode = CanvasRenderMode::WorldSpace;
        canvas->size = {200, 100};
        canvas->GetTransform()->SetPosition({1, 2, 0});
        canvas->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    }
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

// The command's z is the distance from the camera, from -10 to 0. One unit right and two up put
// the panel's centre at pixel (366, 288), and 2 x 1 world units make 192 x 96 px. Once the camera
// stands at the same x and y, the panel is centred on the screen.
TEST_F(WorldCanvasTest, DrawnInTheWorldPassWhereTheCameraSeesIt) {
    Image* back = MakeImage(canvas, "back", {0, 0}, Color::Blue());
    back->Stretch();
    const auto cmds = Drawn();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->pass, DrawPass::World);
    EXPECT_FLOAT_EQ(cmds[0]->z, 10.0f);
    ExpectRect(cmds[0]->rect, {270 + 96 - 96, 480 - 192 - 48, 192, 96});
    // The camera moves, the panel stays in the world.
    camera->GetTransform()->SetPosition({1, 2, -10});
    ExpectRect(Drawn()[0]->rect, {270 - 96, 480 - 48, 192, 96});
}

TEST_F(WorldCanvasTest, ButtonsOnItTakePressesAndTextFollowsTheWorldScale) {
    Button* b = MakeButton(canvas, "buy", {50, 0}, {100, 100});
    auto* label = GetScene().CreateObject("price", canvas->GetGameObject())->AddComponent<TextLabel>();
    label->text = "9";
    label->fontSize = 50;  // half a world unit: 48 pixels
    Step();
    // The button's centre is 50 canvas units right of the panel's, half a world unit or 48 px,
    // which gives pixel (414, 288).
    const glm::vec2 onButton{270 + 96 + 48, 480 - 192};
    EXPECT_TRUE(ui.IsOverGui(onButton));
    Tap(onButton);
    EXPECT_EQ(clicks[b], 1);
    const auto cmds = Drawn();
    ASSERT_EQ(cmds.size(), 2u);
    // The label was created after the button, so it is the second command. Its 50 units times 0.01
    // times 96 make 48 px.
    EXPECT_NEAR(cmds[1]->width, 48.0f, 1e-3f);
}

// The camera looks along positive z from -10, so a canvas at -20 is behind it. The point asked is
// where the panel's centre would project if depth were ignored, so a hit test without the depth
// check would fail.
TEST_F(WorldCanvasTest, CanvasBehindTheCameraIsNeitherDrawnNorHit) {
    MakeImage(canvas, "back", {200, 100}, Color::Blue());
    canvas->GetTransform()->SetPosition({1, 2, -20});
    EXPECT_TRUE(Drawn().empty());
    EXPECT_FALSE(ui.IsOverGui({270 + 96, 480 - 192}));
}

TEST_F(WorldCanvasTest, OverlayIsInFrontOfWorldCanvasesForTouches) {
    Button* world = MakeButton(canvas, "world", {0, 0}, {200, 100});
    Canvas* hud = MakeCanvas("hud");
    // At half a pixel per unit this is a 1000 px square, which covers the whole screen and so the
    // world button under the tap.
    Button* overlay = MakeButton(hud, "overlay", {0, 0}, {2000, 2000});
    Tap({270 + 96, 480 - 192});
    EXPECT_EQ(clicks[overlay], 1);
    EXPECT_EQ(clicks[world], 0);
}

// Only the renderer is resized; the step carries the size over to touch. The tap is at the centre
// of the new screen. Laid out for 540 x 960, the button would span x 220 to 320 and the tap would
// miss it.
TEST_F(UiDrawTest, TouchScreenFollowsTheFrameSize) {
    render.SetScreenSize({1080, 1920});
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0});
    Step();
    EXPECT_EQ(Touch::ScreenSize(), glm::vec2(1080, 1920));
    Tap({540, 960});
    EXPECT_EQ(clicks[b], 1);
}
}  // namespace
