// Camera scroll: the view moves against a vertical drag within the dig and surface bounds,
// glides on after release, ignores drags that began on the UI and horizontal or tiny moves, and
// freezes while a looting touch is active.
#include <gtest/gtest.h>

#include "game/feedback/CameraScroll.h"
#include "game/loot/LootRig.h"
#include "game/world/SurfaceManager.h"

namespace {

// With layer 1 the deepest, the collect section's upper layer is layer 2 at y = -6.
constexpr float LOWER = -6.0f + 2.8f;
// No surface manager in the scene: the top is taken from y = 0.
constexpr float UPPER = 0.0f + 2.8f;

class CameraScrollTest : public LootRig {
protected:
    void SetUp() override {
        LootRig::SetUp();
        Build();
        Step();
        start = camera->GetTransform()->GetPosition();
    }
    void Extra() override {
        // The camera object of the rig carries the scroll.
        scene.FindByName("Main Camera")->GetTransform()->SetPosition(glm::vec3(0.5f, 0.0f, -10.0f));
        scroll = scene.FindByName("Main Camera")->AddComponent<CameraScroll>();
        // Tuned to scaled units (a point of a 160 dpi screen) so a swipe covers a few layers.
        scroll->scrollSpeed = 30.0f;
    }
    [[nodiscard]] float CamY() const { return camera->GetTransform()->GetPosition().y; }
    // Drags finger 1 by delta pixels a frame for the given frames, starting at from.
    glm::vec2 Drag(glm::vec2 from, glm::vec2 delta, int frames) {
        glm::vec2 p = from;
        Down(1, p);
        Step();
        for (int i = 0; i < frames; ++i) {
            p += delta;
            Down(1, p);
            Step();
        }
        return p;
    }

    CameraScroll* scroll = nullptr;
    glm::vec3 start{0.0f};
    const glm::vec2 middle{300.0f, 400.0f};
};

TEST_F(CameraScrollTest, BoundsComeFromTheDeepestLayerAndTheGroundWithoutASurface) {
    ASSERT_EQ(SurfaceManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(scroll->LowerBound(), LOWER);
    EXPECT_FLOAT_EQ(scroll->UpperBound(), UPPER);
}

TEST_F(CameraScrollTest, DraggingUpMovesTheViewDownToTheLowerBoundAndNoFurther) {
    float lowest = CamY();
    glm::vec2 p = middle;
    for (int round = 0; round < 6; ++round) {
        p = Drag(glm::vec2(300.0f, 900.0f), glm::vec2(0.0f, -30.0f), 25);
        Up(1, p);
        Step();
        for (int i = 0; i < 60; ++i) {
            lowest = std::min(lowest, CamY());
            Step();
        }
    }
    EXPECT_GE(lowest, LOWER - 1e-4f);
    EXPECT_NEAR(CamY(), LOWER, 0.01f);
    // x and z never change.
    EXPECT_FLOAT_EQ(camera->GetTransform()->GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(camera->GetTransform()->GetPosition().z, -10.0f);
}

TEST_F(CameraScrollTest, DraggingDownMovesTheViewUpToTheUpperBoundAndNoFurther) {
    float highest = CamY();
    for (int round = 0; round < 6; ++round) {
        const glm::vec2 p = Drag(glm::vec2(300.0f, 100.0f), glm::vec2(0.0f, 30.0f), 25);
        Up(1, p);
        Step();
        for (int i = 0; i < 60; ++i) {
            highest = std::max(highest, CamY());
            Step();
        }
    }
    EXPECT_LE(highest, UPPER + 1e-4f);
    EXPECT_NEAR(CamY(), UPPER, 0.01f);
}

TEST_F(CameraScrollTest, TheViewGlidesOnAfterReleaseAndSettles) {
    const glm::vec2 p = Drag(middle, glm::vec2(0.0f, 6.0f), 10);  // finger down the screen
    const float atRelease = CamY();
    ASSERT_GT(atRelease, start.y);
    Up(1, p);
    Step();
    EXPECT_FALSE(scroll->IsTouching());
    float previous = CamY();
    Step(10);
    EXPECT_GT(CamY(), previous);  // still moving up
    EXPECT_GT(scroll->CurrentMoveStep(), 0.0f);
    StepFor(20.0f);
    const float settled = CamY();
    Step(30);
    EXPECT_NEAR(CamY(), settled, 1e-4f);
    EXPECT_LE(CamY(), UPPER + 1e-4f);
}

TEST_F(CameraScrollTest, ADragThatBeganOnTheUiNeverScrolls) {
    LeftStripGui gui;
    Touch::SetGuiHook(&gui);
    // From the UI strip out onto the field and up and down.
    const glm::vec2 p = Drag(glm::vec2(LeftStripGui::GUI_EDGE / 2.0f, 400.0f), glm::vec2(20.0f, 15.0f), 15);
    EXPECT_GT(p.x, LeftStripGui::GUI_EDGE);
    Drag(p, glm::vec2(0.0f, -15.0f), 15);
    EXPECT_FLOAT_EQ(CamY(), start.y);
    EXPECT_FALSE(scroll->IsTouching());
}

TEST_F(CameraScrollTest, HorizontalAndTinyMovesDoNotScrollButStopAGlide) {
    Drag(middle, glm::vec2(30.0f, 0.0f), 10);
    // Below the tolerance: 0.06 px a frame is 0.04 scaled units.
    Drag(middle, glm::vec2(0.0f, 0.06f), 10);
    EXPECT_FLOAT_EQ(CamY(), start.y);
    Up(1, middle);
    Step();

    const glm::vec2 p = Drag(middle, glm::vec2(0.0f, -6.0f), 10);
    Up(1, p);
    Step(5);
    // A finger held still counts as dragging: the glide stops under it.
    Down(1, middle);
    Step();
    const float held = CamY();
    Step(20);
    EXPECT_TRUE(scroll->IsTouching());
    EXPECT_FLOAT_EQ(CamY(), held);
}

TEST_F(CameraScrollTest, ALootingTouchFreezesAGlideWhichThenResumes) {
    const glm::vec2 p = Drag(middle, glm::vec2(0.0f, -6.0f), 10);
    Up(1, p);
    Step(3);
    const glm::vec3 velocity = scroll->CamVelocity();
    ASSERT_LT(velocity.y, 0.0f);

    Down(2, FloorPoint(0.0f));
    Step();
    const float frozen = CamY();
    Down(2, FloorPoint(2.0f));  // sweeping moves the finger: still no scroll
    Step(20);
    EXPECT_FLOAT_EQ(CamY(), frozen);
    EXPECT_EQ(scroll->CamVelocity(), velocity);

    Up(2, FloorPoint(2.0f));
    Step();
    Step();
    EXPECT_LT(CamY(), frozen);
}

}  // namespace

namespace {

TEST_F(CameraScrollTest, AWheelNotchMovesTheViewAFixedPartOfTheScreen) {
    // A tenth of the view a notch; the rig's view is 20 units tall.
    scroll->wheelStepFraction = 0.1f;
    EXPECT_FLOAT_EQ(scroll->WheelStep(), 2.0f);
    Touch::FeedWheel(-1.0f);  // toward the user: down
    Step(300);
    EXPECT_NEAR(CamY(), start.y - 2.0f, 1e-3f);
    EXPECT_FALSE(scroll->Travelling());
    // Notches between two frames add up; the view stops at its bound.
    Touch::FeedWheel(-3.0f);
    Step(300);
    EXPECT_NEAR(CamY(), LOWER, 1e-3f);
    Touch::FeedWheel(1.0f);
    Step(2);
    Touch::FeedWheel(1.0f);
    Step(300);
    EXPECT_NEAR(CamY(), LOWER + 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->GetTransform()->GetPosition().x, 0.5f);
}

// The glide after release comes to rest where GlideDistance foretold at release, at any frame
// time: long frames are glided in slices (at 20 frames a second a glide of one step a frame ran
// away to a bound).
class CameraScrollGlideTest : public CameraScrollTest, public testing::WithParamInterface<float> {
protected:
    void StepAt(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(GetParam());
    }
};

TEST_P(CameraScrollGlideTest, TheGlideEndsWhereForetoldAtAnyFrameTime) {
    const float dt = GetParam();
    // A drag of a tenth of a second, three pixels a frame.
    glm::vec2 p = middle;
    Down(1, p);
    StepAt(1);
    for (int i = 0; i < std::max(2, static_cast<int>(0.1f / dt + 0.5f)); ++i) {
        p.y += 3.0f;
        Down(1, p);
        StepAt(1);
    }
    Up(1, p);
    StepAt(1);
    const float released = CamY();
    const float foretold = released + scroll->GlideDistance();
    // A glide that ends between the bounds, so the bounds do not decide it.
    ASSERT_GT(foretold - released, 0.1f);
    ASSERT_LT(foretold, UPPER - 0.2f);
    StepAt(static_cast<int>(10.0f / dt));
    EXPECT_NEAR(CamY(), foretold, 0.02f * (foretold - released) + 1e-3f);
    EXPECT_EQ(scroll->GlideDistance(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, CameraScrollGlideTest,
                         testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 20.0f, 0.1f));

}  // namespace
