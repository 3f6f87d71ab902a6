// The play scene laid out on the screen shapes players have: 9:16, the tall 9:19.5 and 9:21
// phones, a 3:4 tablet and a 16:9 desktop window (shown as a portrait column). Nothing of the
// HUD may leave the screen, cover the tray or the newest layer's miners, and the mine's
// worker panels stay clear of the screen's sides.
#include <algorithm>
#include <string>
#include <vector>

#include "content/PlaySceneLayout.h"
#include "e2e/PlayFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace {
struct Shape {
    const char* name;
    glm::ivec2 output;
    Rect viewport;  // where the game is drawn in the output
};

const Shape SHAPES[] = {
    {"Phone9x16", {540, 960}, {0, 0, 540, 960}},     {"Phone9x19_5", {1080, 2340}, {0, 0, 1080, 2340}},
    {"Phone9x21", {1080, 2520}, {0, 0, 1080, 2520}}, {"Tablet3x4", {1536, 2048}, {0, 0, 1536, 2048}},
    {"Window16x9", {1280, 720}, {370, 0, 540, 720}},
};

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float SLACK = 0.5f;  // rounding of the corners' projection
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}
}  // namespace

class ScreenShapeTest : public PlayFixture, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        render.SetScreenSize(GetParam().output);
        render.SetPortraitColumn(design.layout.maxAspect, design.palette.earthDark);
        render.AddLayer(&ui);
        engine->AddSystem(&render);
        Touch::SetScreen(glm::vec2(render.ScreenSize()));
        LoadPlay();
        Step(30);
    }
    void TearDown() override {
        engine->RemoveSystem(&render);
        render.RemoveLayer(&ui);
        PlayFixture::TearDown();
    }

    [[nodiscard]] Rect Screen() const {
        const glm::vec2 s(render.ScreenSize());
        return {0, 0, s.x, s.y};
    }
    // A world box's bounds on the screen.
    [[nodiscard]] Rect OnScreen(glm::vec2 center, glm::vec2 size) {
        const Camera* camera = Camera::Main(Scene());
        const glm::vec3 a = camera->WorldToScreen(glm::vec3(center - size * 0.5f, 0.0f));
        const glm::vec3 b = camera->WorldToScreen(glm::vec3(center + size * 0.5f, 0.0f));
        return Rect::FromMinMax(glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b)));
    }
    // The tray with its posts: the collect pad's box, as wide as the tray walls' outer faces.
    [[nodiscard]] Rect Tray() {
        GameObject& floor = Named("Collect Floor");
        const glm::vec3 p = floor.GetTransform()->GetPosition();
        return OnScreen({p.x, p.y}, {2.0f * (PlaySceneLayout::WALL_X + 0.1f), 2.6f});
    }
    [[nodiscard]] std::vector<Widget*> HudWidgets() {
        std::vector<Widget*> out;
        for (Widget* w : Named("HUD").GetComponentsInChildren<Widget>(false))
            if (w->GetGameObject() != &Named("HUD")) out.push_back(w);
        return out;
    }

    RenderSystem render;
};

TEST_P(ScreenShapeTest, TheGameIsDrawnInItsViewportAndTouchSeesThatSize) {
    EXPECT_EQ(render.Viewport(), GetParam().viewport);
    EXPECT_EQ(Touch::ScreenSize(), GetParam().viewport.Size());
    EXPECT_EQ(Camera::Main(Scene())->ScreenSize(), GetParam().viewport.Size());
}

TEST_P(ScreenShapeTest, EveryHudWidgetIsOnTheScreen) {
    const Rect screen = Screen();
    for (Widget* w : HudWidgets()) {
        if (!w->GetGameObject()->ActiveInHierarchy()) continue;
        const Rect r = w->ScreenRect();
        EXPECT_TRUE(Inside(r, screen)) << w->GetGameObject()->name << " at " << Describe(r);
    }
}

TEST_P(ScreenShapeTest, TheTrayWithItsPostsIsInViewAndNotUnderTheButtons) {
    const Rect tray = Tray();
    EXPECT_TRUE(Inside(tray, Screen())) << "tray at " << Describe(tray);
    for (const char* name : {"Dig Button", "Upgrade Button", "Build Button"}) {
        GameObject& button = Named(name);
        // Whether shown or not now, each takes the same place when it is.
        const Rect r = Widget::LayoutOwner(button)->ScreenRect();
        EXPECT_FALSE(r.Overlaps(tray))
            << name << " at " << Describe(r) << " over the tray at " << Describe(tray);
    }
}

TEST_P(ScreenShapeTest, TheTopBarLeavesTheNewestMinersInView) {
    const Rect bar = Widget::LayoutOwner(Named("Top Bar"))->ScreenRect();
    const Rect shop = Widget::LayoutOwner(Named("Shop Pointer"))->ScreenRect();
    for (const char* name : {"Miner L1", "Miner R1"}) {
        const glm::vec3 feet = Named(name).GetTransform()->GetPosition();
        // A miner is about one and a half units tall, standing at its position.
        const Rect miner = OnScreen({feet.x, feet.y + 0.75f}, {1.0f, 1.5f});
        EXPECT_TRUE(Inside(miner, Screen())) << name << " at " << Describe(miner);
        EXPECT_FALSE(miner.Overlaps(bar)) << name << " under the top bar at " << Describe(bar);
        EXPECT_FALSE(miner.Overlaps(shop)) << name << " under the shop tab at " << Describe(shop);
    }
}

TEST_P(ScreenShapeTest, TheMinesWorkerPanelsStayClearOfTheSides) {
    const Rect screen = Screen();
    int seen = 0;
    for (Widget* w : Scene().FindAll<Widget>()) {
        const Canvas* canvas = w->GetCanvas();
        if (!canvas || !canvas->IsWorldSpace() || !w->raycastTarget) continue;
        // Only the mine's (below the ground), and only those in view now.
        if (canvas->GetTransform()->GetPosition().y > 0.0f) continue;
        const Rect r = w->ScreenRect();
        if (r.y + r.height <= 0 || r.y >= screen.height) continue;
        ++seen;
        EXPECT_GE(r.x, screen.x + 4.0f) << w->GetGameObject()->name << " at " << Describe(r);
        EXPECT_LE(r.x + r.width, screen.width - 4.0f) << w->GetGameObject()->name << " at " << Describe(r);
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest, testing::ValuesIn(SHAPES),
                         [](const testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });
