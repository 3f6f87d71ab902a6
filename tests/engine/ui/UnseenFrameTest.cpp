// A frame nobody sees (no backend, no list wanted) leaves the UI exactly as a drawn one does:
// the same layout written to the widgets' transforms, touch on the frame's screen size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"

namespace {

// The unnamed namespace keeps this type apart from the Scenario of the same name in
// CanvasLayoutTest.cpp.
struct Scenario {
    const char* name;
    // Changes the UI between two frames; `w` is the widget under test, `inner` its child.
    std::function<void(Image* w, Image* inner, RenderSystem& render)> change;
};

// Plays the same scene twice within one test, so whatever outlives a scene (the renderer, the
// touch state) has to be put back at the start of each run.
class UnseenFrameTest : public UiFixture, public testing::WithParamInterface<Scenario> {
protected:
    // Builds the UI, plays two frames with the change between them, and returns where the
    // layout put things.
    std::vector<float> Play(bool drawn) {
        render.SetListWanted(drawn);
        // Needed for the second run: ScreenResized leaves the renderer at 720 x 1280, and without
        // this the two runs would start from different sizes.
        render.SetScreenSize({540, 960});
        GetScene().CreateObject("camera")->AddComponent<Camera>();
        Canvas* hud = MakeCanvas("hud");
        auto* w = GetScene().CreateObject("w", hud->GetGameObject())->AddComponent<Image>();
        w->anchorMin = {0, 1};
        w->anchorMax = {1, 1};
        // The anchors span the parent's full width, so the negative width is an inset: 1080 - 40
        // leaves 1040 canvas units.
        w->size = {-40, 120};
        auto* inner = GetScene().CreateObject("inner", w->GetGameObject())->AddComponent<Image>();
        inner->SetAnchor({1, 0});
        inner->offset = {-10, 10};
        GameObject* worldObject = GetScene().CreateObject("sign");
        auto* world = worldObject->AddComponent<Canvas>();
        world->renderMode = CanvasRenderMode::WorldSpace;
        worldObject->GetTransform()->SetLocalScale(glm::vec3(0.01f));
        auto* label = GetScene().CreateObject("label", worldObject)->AddComponent<Image>();
        label->SetAnchor({0, 1});
        // Settles a first layout, so that the change meets widgets already placed and the second
        // step has to update them.
        Step();
        GetParam().change(w, inner, render);
        Step();
        // Ends up with eleven numbers: x, y and width for three widgets, then the screen's two
        // sides. They are copied out as plain floats because the widgets go with the scene below.
        std::vector<float> out;
        for (const Image* i : {w, inner, label}) {
            const glm::vec3 p = i->GetTransform()->GetLocalPosition();
            out.push_back(p.x);
            out.push_back(p.y);
            out.push_back(const_cast<Image*>(i)->ResolvedRect().width);
        }
        // ScreenResized tells the renderer alone, so the new size can reach Touch only through the
        // frame, drawn or not.
        out.push_back(Touch::ScreenSize().x);
        out.push_back(Touch::ScreenSize().y);
        // Proves that the run was of the kind asked for; if both runs drew, comparing them would
        // show nothing.
        EXPECT_EQ(render.List().Size() == 0, !drawn) << GetParam().name;
        // Clears the objects away, or the next run would add a second hud, sign and camera beside
        // the first.
        engine.LoadScene(std::make_unique<Scene>());
        return out;
    }
};

// Compares the floats exactly, with no tolerance: both runs should do the same arithmetic on the
// same input.
TEST_P(UnseenFrameTest, LaysOutAsADrawnFrame) {
    const std::vector<float> drawn = Play(true);
    const std::vector<float> unseen = Play(false);
    EXPECT_EQ(unseen, drawn) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Changes, UnseenFrameTest,
                         testing::Values(Scenario{"Nothing", [](Image*, Image*, RenderSystem&) {}},
                                         Scenario{"OffsetChanged",
                                                  [](Image* w, Image*, RenderSystem&) {
                                                      w->offset = {30, -50};
                                                  }},
                                         Scenario{"SizeChanged",
                                                  [](Image* w, Image*, RenderSystem&) {
                                                      w->size = {-200, 300};
                                                  }},
                                         Scenario{"TransformMoved",
                                                  [](Image*, Image* inner, RenderSystem&) {
                                                      inner->GetTransform()->SetLocalPosition({5, 7, 0});
                                                  }},
                                         Scenario{"ChangedWhileHidden",
                                                  [](Image* w, Image*, RenderSystem&) {
                                                      // Hidden and shown again between two frames, so no
                                                      // frame sees the widget inactive, and the size set
                                                      // meanwhile must still count.
                                                      w->GetGameObject()->SetActive(false);
                                                      w->size = {-300, 80};
                                                      w->GetGameObject()->SetActive(true);
                                                  }},
                                         Scenario{"MovedToAnotherParent",
                                                  [](Image* w, Image* inner, RenderSystem&) {
                                                      // Makes inner a sibling of w, so its corner anchor
                                                      // now refers to the hud's rect instead of w's.
                                                      inner->GetTransform()->SetParent(
                                                          w->GetTransform()->GetParent(), false);
                                                  }},
                                         Scenario{"ScreenResized",
                                                  [](Image*, Image*, RenderSystem& r) {
                                                      r.SetScreenSize({720, 1280});
                                                  }}),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
