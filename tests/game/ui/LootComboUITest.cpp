// The loot combo: one combo over pieces arriving within comboBuffer of each other, its close
// into the balance counter, the bump, and the world anchor the pieces fly to.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/ExecutionOrder.h"
#include "game/player/HudTest.h"

namespace {

using LootComboUITest = HudTest;

// Scrolls the camera in its Update, after the counter's Update.
class LateScroller : public Component {
public:
    void Update() override {
        Transform* t = Camera::Main()->GetTransform();
        t->SetPosition(t->GetPosition() + glm::vec3(0.0f, -1.0f, 0.0f));
    }
};

TEST_F(LootComboUITest, KeepsTheLabelUntilTheFirstFrameThenClears) {
    rig.emplace(engine.GetScene());
    EXPECT_EQ(rig->comboLabel->text, "combo (designer)");
    engine.Step(DT);
    EXPECT_EQ(rig->comboLabel->text, "");
    EXPECT_EQ(rig->bumps, 0);
}

TEST_F(LootComboUITest, PiecesOneAndAHalfSecondsApartMakeOneCombo) {
    Build(5.0);
    // 1.5 s is six frames, the 2 s buffer eight.
    const double pieces[] = {1.5, 2.0, 2.5};
    const char* labels[] = {"+1.5", "+3.5", "+6.0"};
    for (int i = 0; i < 3; ++i) {
        rig->combo->AddValue(BigAmount(pieces[i]));
        EXPECT_EQ(rig->comboLabel->text, labels[i]);
        Steps(i < 2 ? 6 : 7);
        EXPECT_EQ(rig->bumps, i + 1);
        EXPECT_EQ(rig->comboLabel->text, labels[i]);
        EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>5.0");
    }
    // Two seconds after the last piece the whole sum arrives at once, without a bump.
    Steps(1);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>11.0");
    EXPECT_EQ(rig->comboLabel->text, "");
    EXPECT_EQ(rig->combo->DisplayedMoney().ToString("F1"), "0.0");
    Steps(4);
    EXPECT_EQ(rig->bumps, 3);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>11.0");
}

TEST_F(LootComboUITest, AZeroComboClosesAtTheNextFrameWithItsTimerRunning) {
    Build(5.0);
    rig->combo->AddValue(BigAmount::Zero());
    EXPECT_EQ(rig->comboLabel->text, "+0.0");
    Steps(1);
    EXPECT_EQ(rig->comboLabel->text, "");
    EXPECT_FLOAT_EQ(rig->combo->ComboTimer(), 2.0f - DT);
    EXPECT_EQ(rig->bumps, 1);
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>5.0");
}

TEST_F(LootComboUITest, ResetDropsTheComboAndBumpsButKeepsTheTimer) {
    Build(5.0);
    rig->combo->AddValue(BigAmount(4.0));
    Steps(2);
    rig->combo->ResetDisplayedBalance();
    EXPECT_EQ(rig->comboLabel->text, "+0.0");
    EXPECT_FLOAT_EQ(rig->combo->ComboTimer(), 2.0f - 2 * DT);
    Steps(1);
    EXPECT_EQ(rig->bumps, 2);
    EXPECT_EQ(rig->comboLabel->text, "");
    EXPECT_EQ(rig->balanceLabel->text, "<sprite=0>5.0");
}

TEST_F(LootComboUITest, SeveralPiecesInOneFrameBumpOnce) {
    Build(5.0);
    rig->combo->AddValue(BigAmount(1.0));
    rig->combo->AddValue(BigAmount(1.0));
    Steps(1);
    EXPECT_EQ(rig->bumps, 1);
    EXPECT_EQ(rig->comboLabel->text, "+2.0");
}

// The default screen is 540 x 960 pixels and the overlay matches the 1080-wide reference, so a
// canvas unit is half a pixel; the camera (orthographic size 5) shows 96 pixels per world unit.
// The combo label's centre lies 160 canvas units (80 px) below the top edge, at the middle.
TEST_F(LootComboUITest, WorldAnchorLiesUnderTheLabelAndFollowsTheCamera) {
    Build(5.0);
    Transform* anchor = rig->combo->WorldAnchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetParent(), nullptr);
    const float top = 5.0f - 80.0f / 96.0f;
    glm::vec3 p = anchor->GetPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, top, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);

    rig->camera->GetTransform()->SetPosition({1.0f, -3.0f, -10.0f});
    rig->combo->anchorWorldZ = 2.0f;
    Steps(1);
    p = anchor->GetPosition();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, -3.0f + top, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f, 1e-4f);
}

TEST_F(LootComboUITest, WorldAnchorCatchesUpWithAScrollAfterItsUpdate) {
    ExecutionOrder::Set<LateScroller>(100);
    Build(5.0);
    rig->camera->GetGameObject()->AddComponent<LateScroller>();
    Steps(3);
    const float top = 5.0f - 80.0f / 96.0f;
    EXPECT_NEAR(rig->combo->WorldAnchor()->GetPosition().y, -3.0f + top, 1e-4f);
}

TEST_F(LootComboUITest, WorldAnchorGoesWithTheCounter) {
    Build(5.0);
    Ref<Transform> anchor = rig->combo->WorldAnchor();
    engine.GetScene().Destroy(rig->comboObject);
    Steps(1);
    EXPECT_TRUE(anchor.IsEmpty());
}

}  // namespace
