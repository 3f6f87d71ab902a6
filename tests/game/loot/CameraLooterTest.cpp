// Touch looting: only a touch that began on the collect area's floor collects, it collects what
// lies under the finger every frame, never falling pieces, and any finger up ends it.
#include <gtest/gtest.h>

#include "game/loot/LootRig.h"

namespace {

// Drives looting through simulated touches: a test puts fingers down or lifts them, steps the
// scene, then reads which pieces are looted and whether the looter reports CanMove, which is false
// while a touch is collecting. Pieces still falling are on the NON_INTERACTIVE layer, and a
// collected piece is on it again. The last tests skip the touches and call the swapper's trigger
// handlers directly, to see which bodies it leaves alone.
class CameraLooterTest : public LootRig {
protected:
    void SetUp() override {
        LootRig::SetUp();
        Build();
        Step();
    }
};

TEST_F(CameraLooterTest, ATouchThatBeganOffTheFloorCollectsNothingEvenAcrossThePieces) {
    LootableOre* ore = SpawnLying(1.0f);
    const glm::vec2 onPiece = ScreenOf(ore->GetTransform()->GetPosition());
    Down(1, ScreenOf(glm::vec3(1.0f, 2.0f, 0.0f)));
    Step();
    EXPECT_TRUE(looter->CanMove());
    // Another Down with the same finger number moves that touch and doesn't begin a new one, so
    // the start off the floor still counts.
    Down(1, onPiece);
    Step();
    Down(1, FloorPoint(1.0f));  // onto the floor, still the same touch
    Step();
    EXPECT_FALSE(ore->IsLooted());
    EXPECT_TRUE(looter->CanMove());
}

TEST_F(CameraLooterTest, AFingerHeldStillOnTheFloorCollectsPiecesAsTheyArrive) {
    Down(1, FloorPoint(1.0f));
    Step();
    EXPECT_FALSE(looter->CanMove());
    // Falls into the area under the finger while it is held.
    LootableOre* ore = Spawn(glm::vec3(1.0f, -4.0f, 0.0f));
    ore->GetComponent<Rigidbody>()->SetUseGravity(true);
    Step(3);
    // After three steps the piece is still falling and must be left alone. The finger never moves
    // afterwards, so the later collection shows that a still touch is tested again as time passes.
    EXPECT_FALSE(ore->IsLooted());
    StepFor(1.0f);
    EXPECT_TRUE(ore->IsLooted());
    EXPECT_EQ(ore->GetGameObject()->layer, NON_INTERACTIVE);
    Up(1, FloorPoint(1.0f));
    Step();
    EXPECT_TRUE(looter->CanMove());
}

TEST_F(CameraLooterTest, ASweepCollectsEveryLyingPieceItPassesAndOnlyOnce) {
    LootableOre* a = SpawnLying(-2.0f);
    LootableOre* b = SpawnLying(2.0f);
    LootableOre* far = SpawnLying(5.0f);
    // The haptics count is a running total, so the test compares against its value before the
    // sweep. Two more pulses for two pieces show that neither was collected twice.
    const int pulses = Haptics::Count(Haptics::Kind::SoftImpact);
    // Steps of 0.25 are exact in binary, so the sweep takes 25 frames and includes x = 3. The
    // piece at 5 lies beyond its end.
    for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
        Down(1, FloorPoint(x));
        Step();
    }
    EXPECT_TRUE(a->IsLooted());
    EXPECT_TRUE(b->IsLooted());
    EXPECT_FALSE(far->IsLooted());
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), pulses + 2);
}

TEST_F(CameraLooterTest, FallingPiecesAreNotCollected) {
    Down(1, FloorPoint(1.0f));
    Step();
    // In the sweep but not yet in the area: still "NonInteractive".
    LootableOre* ore = Spawn(glm::vec3(1.0f, FLOOR_Y - 0.4f, 0.0f));
    // A kinematic body isn't pulled down by gravity, so the piece stays in the finger's reach
    // without entering the area.
    ore->GetComponent<Rigidbody>()->SetKinematic(true);
    Step(3);
    EXPECT_EQ(ore->GetGameObject()->layer, NON_INTERACTIVE);
    EXPECT_FALSE(ore->IsLooted());
}

TEST_F(CameraLooterTest, LiftingEitherOfTwoFingersStopsLootingForBoth) {
    // Each round lifts the other finger, so neither the first nor the second touch can have a
    // special role.
    for (int lifted : {1, 2}) {
        Down(1, FloorPoint(-4.0f));
        Down(2, FloorPoint(4.0f));
        Step();
        ASSERT_FALSE(looter->CanMove());
        Up(lifted, FloorPoint(lifted == 1 ? -4.0f : 4.0f));
        Step();
        EXPECT_TRUE(looter->CanMove());
        LootableOre* ore = SpawnLying(lifted == 1 ? 4.0f : -4.0f);  // under the finger still down
        Step(2);
        EXPECT_FALSE(ore->IsLooted());
        const int other = lifted == 1 ? 2 : 1;
        Up(other, FloorPoint(lifted == 1 ? 4.0f : -4.0f));
        Step();
        // The piece was left uncollected on purpose, so it has to be removed, and given time to
        // go, before new fingers come down.
        ore->Loot();  // clear the floor for the next round
        StepFor(1.5f);
    }
}

TEST_F(CameraLooterTest, TheLastFingerDownDecides) {
    Down(1, FloorPoint(0.0f));
    Step();
    // The second finger lands off the floor and ends looting, although the first is still held on
    // it.
    Down(2, ScreenOf(glm::vec3(0.0f, 3.0f, 0.0f)));
    Step();
    EXPECT_TRUE(looter->CanMove());
}

class PoolAreaLayerSwapperTest : public CameraLooterTest {};

TEST_F(PoolAreaLayerSwapperTest, BodiesWithoutTheLootTagAreIgnored) {
    GameObject* rock = scene.CreateObject("Rock");
    // The layer and the ore component are both as the swapper expects, which leaves the absent tag
    // as the only reason to ignore this body.
    rock->layer = NON_INTERACTIVE;
    LootableOre* ore = rock->AddComponent<LootableOre>();
    Collider* collider = rock->AddComponent<CircleCollider>();
    Step();
    swapper->OnTriggerEnter(*collider);
    EXPECT_EQ(rock->layer, NON_INTERACTIVE);
    EXPECT_FALSE(ore->HasReachedBottom());
    swapper->OnTriggerExit(*collider);
    EXPECT_FALSE(ore->IsDespawning());
}

TEST_F(PoolAreaLayerSwapperTest, PiecesOnOtherLayersAndFlyingPiecesAreIgnored) {
    LootableOre* ore = Spawn(glm::vec3(1.0f, 5.0f, 0.0f));
    Collider* collider = ore->GetComponent<Collider>();
    ore->GetGameObject()->layer = 0;
    swapper->OnTriggerEnter(*collider);
    EXPECT_EQ(ore->GetGameObject()->layer, 0);
    EXPECT_FALSE(ore->HasReachedBottom());

    // The layer is put back first, so that being looted is the only thing left to stop the
    // swapper.
    ore->GetGameObject()->layer = NON_INTERACTIVE;
    ore->SetIsLooted(true);
    swapper->OnTriggerEnter(*collider);
    EXPECT_EQ(ore->GetGameObject()->layer, NON_INTERACTIVE);
    swapper->OnTriggerExit(*collider);  // a collected piece starts no countdown
    EXPECT_FALSE(ore->IsDespawning());
}

}  // namespace
