// After a dig the view travels down with the collect section to its new place.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "e2e/PlayFixture.h"
#include "game/feedback/CameraScroll.h"

namespace {

class DigFollowTest : public PlayFixture {};

TEST_F(DigFollowTest, TheCameraEndsAtTheTrayAfterADigAndThePileGoesDownWithIt) {
    LoadPlay();
    Step(30);
    DigManager& dig = DigManager::Instance();
    Transform* camera = Scene().FindFirst<CameraScroll>()->GetTransform();
    CameraScroll* scroll = Scene().FindFirst<CameraScroll>();
    const float before = camera->GetPosition().y;
    const float trayBefore = dig.collectSection->GetPosition().y;
    dig.DigDeeper();
    const float drop = trayBefore - dig.collectSection->GetPosition().y;
    ASSERT_GT(drop, 1.0f);
    // Smoothly: the first frame moves a little, not the whole way.
    Step();
    const float firstStep = before - camera->GetPosition().y;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, drop * 0.5f);
    StepSeconds(4.0f);
    EXPECT_NEAR(camera->GetPosition().y, scroll->LowerBound(), 1e-3f);
    EXPECT_FALSE(scroll->Travelling());
}

}  // namespace
