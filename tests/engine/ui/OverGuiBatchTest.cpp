// Many points asked at once are over the GUI exactly where asking one at a time says so, and
// a batch after a change sees the change.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

namespace {

// The scene mixes the cases the two queries could treat differently: a live and a greyed button,
// an image that is no raycast target, an inactive object, and a widget on a second canvas with a
// higher sort order.
class OverGuiBatchTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* hud = MakeCanvas("hud");
        MakeButton(hud, "live", {-200, 300});
        Button* greyed = MakeButton(hud, "greyed", {200, 300});
        greyed->interactable = false;  // lets presses through, still over the GUI
        auto* see = GetScene().CreateObject("see-through", hud->GetGameObject())->AddComponent<Image>();
        see->raycastTarget = false;
        see->size = {300, 300};
        see->offset = {0, -300};
        GameObject* hidden = GetScene().CreateObject("hidden", hud->GetGameObject());
        hidden->AddComponent<Image>()->offset = {0, -600};
        hidden->SetActive(false);
        moving =
            GetScene().CreateObject("moving", MakeCanvas("front", 5)->GetGameObject())->AddComponent<Image>();
        moving->offset = {-300, -700};
        Step();
        // A grid of 27 x 48 points, 20 px apart, covers the screen, so widgets and gaps are both
        // sampled.
        for (float x = 5; x < 540; x += 20)
            for (float y = 5; y < 960; y += 20) points.push_back({x, y});
    }
    // The size is asserted first because the loop indexes both vectors. The final bounds require
    // some points over the GUI and some not, so two queries that agree on one constant answer
    // still fail.
    void ExpectSameAsOneByOne(const char* when) {
        const std::vector<bool> batch = ui.AreOverGui(points);
        ASSERT_EQ(batch.size(), points.size());
        int over = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(batch[i], ui.IsOverGui(points[i]))
                << when << " at " << points[i].x << "," << points[i].y;
            over += batch[i] ? 1 : 0;
        }
        EXPECT_GT(over, 0) << when;
        EXPECT_LT(over, static_cast<int>(points.size())) << when;
    }
    Image* moving = nullptr;
    std::vector<glm::vec2> points;
};

TEST_F(OverGuiBatchTest, AgreesWithAskingOneByOne) { ExpectSameAsOneByOne("as built"); }

// The two points are pixels (120, 830) and (420, 130), the widget's centre before and after. The
// first batch confirms the old place, so an answer remembered from it would show up in the second.
TEST_F(OverGuiBatchTest, SeesAMovedWidgetAtOnce) {
    const glm::vec2 before = Screen({-300, -700}), after = Screen({300, 700});
    ASSERT_EQ(ui.AreOverGui({before, after}), (std::vector<bool>{true, false}));
    moving->offset = {300, 700};  // no frame in between
    EXPECT_EQ(ui.AreOverGui({before, after}), (std::vector<bool>{false, true}));
    ExpectSameAsOneByOne("after the move");
}

TEST_F(OverGuiBatchTest, NoPointsNoAnswers) { EXPECT_TRUE(ui.AreOverGui({}).empty()); }

}  // namespace
