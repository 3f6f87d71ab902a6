// The ore loot piece's life: launch direction, the fall timer and its limit, the collect area's
// countdown, collection, the flight and its single pay-out, and the collect effect of each use.
#include <gtest/gtest.h>

#include "game/loot/LootRig.h"

namespace {

// Takes pieces through hand-out, fall, rest in the collect area, countdown, flight and return to
// the pool, in simulated frames of 1/60 s. Each test calls Build and then Step before its first
// Spawn, so the scene is running when a piece appears. Gravity is off unless a test turns it on,
// so a piece stays where it is put. Designer values such as speedX must be set before that first
// Spawn, because BuildPiece copies them into the piece when it is built.
class LootableOreTest : public LootRig {};

// The expected limit is 2 s plus 0.25 s for each layer between the spawned and the deepest dug
// one: for 9 and 2 that is 2 + 7 * 0.25 = 3.75 s.
struct FallCase {
    int lastDugLayer;
    int spawnedLayer;
    float limit;
};

class FallTimerTest : public LootableOreTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTimerTest, APieceThatNeverLandsDisappearsWhenItsTimeIsUp) {
    const FallCase c = GetParam();
    Build(c.lastDugLayer);
    Step();
    LootableOre* ore = Spawn(glm::vec3(1.0f, 5.0f, 0.0f), c.spawnedLayer);
    EXPECT_EQ(ore->LastDugLayerAtSpawn(), c.lastDugLayer);
    EXPECT_FLOAT_EQ(ore->FallTimeLimit(), c.limit);

    // The limit is bracketed by 0.1 s on both sides. For 2.75 s the piece must still be out at
    // 2.65 s and gone at 2.85 s, which leaves room for StepFor rounding to whole frames.
    StepFor(c.limit - 0.1f);
    EXPECT_TRUE(IsOut(ore));
    EXPECT_EQ(LiveCopies(despawnPuff), 0);
    StepFor(0.2f);
    EXPECT_FALSE(IsOut(ore));
    EXPECT_EQ(LiveCopies(despawnPuff), 1);
    EXPECT_EQ(ObjectPool::FreeCount(model), 1);  // its model went back with it
    // The puff is temporary too and must have gone by itself by now.
    StepFor(2.1f);
    EXPECT_EQ(LiveCopies(despawnPuff), 0);
}

// The deepest layer gets exactly the designer's time; each layer above it a quarter second more.
INSTANTIATE_TEST_SUITE_P(Layers, FallTimerTest,
                         ::testing::Values(FallCase{1, 1, 2.0f}, FallCase{4, 1, 2.75f}, FallCase{9, 2, 3.75f},
                                           FallCase{5, 5, 2.0f}));

TEST_F(LootableOreTest, TheFallTimerKeepsTheDeepestLayerOfItsHandOut) {
    Build(3);
    Step();
    LootableOre* ore = Spawn(glm::vec3(1.0f, 5.0f, 0.0f), 3);
    StepFor(1.0f);
    dig->DigDeeper();
    ASSERT_EQ(dig->LastDugLayer(), 4);
    EXPECT_FLOAT_EQ(ore->FallTimeLimit(), 2.0f);
    // The check comes 2.1 s after the hand-out, past the limit of 2 s but short of the 2.25 s that
    // a limit worked out again with deepest layer 4 would give.
    StepFor(1.1f);
    EXPECT_FALSE(IsOut(ore));
}

TEST_F(LootableOreTest, LandingInTheCollectAreaStopsTheFallTimerForGood) {
    pieceGravity = true;
    Build();
    Step();
    // The trigger volume reaches from y = -7.5 up to -5.5, so the piece starts above it and has to
    // fall in.
    LootableOre* ore = Spawn(glm::vec3(1.0f, -4.0f, 0.0f));
    EXPECT_EQ(ore->GetGameObject()->layer, NON_INTERACTIVE);
    StepFor(0.6f);
    EXPECT_TRUE(ore->HasReachedBottom());
    EXPECT_EQ(ore->GetGameObject()->layer, LOOTABLE);
    EXPECT_FALSE(ore->IsDespawning());
    // Far longer than the 2 s fall limit, so a timer that was still running would have removed the
    // piece.
    StepFor(5.0f);
    EXPECT_TRUE(IsOut(ore));
}

// One stay outside the area: how long it lasts, whether the piece is put back afterwards, and
// whether it must be gone at the end.
struct OutsideCase {
    float secondsOut;
    bool comesBack;
    bool despawned;
};

class OutsideAreaTest : public LootableOreTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideAreaTest, APieceOutOfTheAreaForOverASecondDisappears) {
    const OutsideCase c = GetParam();
    Build();
    Step();
    LootableOre* ore = SpawnLying(1.0f);
    Transform* t = ore->GetTransform();
    // Well above the volume's top at y = -5.5. Two frames follow so that physics can report the
    // exit before the countdown is checked.
    t->SetPosition(glm::vec3(1.0f, 3.0f, 0.0f));
    Step(2);
    EXPECT_TRUE(ore->IsDespawning());
    EXPECT_EQ(ore->GetGameObject()->layer, LOOTABLE);  // still collectable out there
    StepFor(c.secondsOut);
    if (c.comesBack) {
        t->SetPosition(glm::vec3(1.0f, FLOOR_TOP + PIECE_RADIUS, 0.0f));
        Step(2);
        EXPECT_FALSE(ore->IsDespawning());
    }
    // With 0.8 s outside and a return, the total passes one second by far, so the piece survives
    // only if the return cancels the countdown. Without a return, 0.5 + 1.5 = 2 s is enough to
    // remove it. In the 1.2 s case the puff is about 1.7 s old at the end and must still be
    // counted.
    StepFor(1.5f);
    EXPECT_EQ(IsOut(ore), !c.despawned);
    EXPECT_EQ(LiveCopies(despawnPuff), c.despawned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Countdown, OutsideAreaTest,
                         ::testing::Values(OutsideCase{0.5f, true, false}, OutsideCase{0.8f, true, false},
                                           OutsideCase{1.2f, false, true}, OutsideCase{0.5f, false, true}));

TEST_F(LootableOreTest, APieceSweptDuringItsCountdownIsNeverDespawnedAndPaysOnceAtTheEnd) {
    Build();
    Step();
    LootableOre* ore = SpawnLying(1.0f);
    // Above the volume, which starts the countdown, yet still in the camera's view for the finger.
    ore->GetTransform()->SetPosition(glm::vec3(1.0f, -4.0f, 0.0f));
    StepFor(0.5f);
    ASSERT_TRUE(ore->IsDespawning());
    const BigAmount before = money->Balance();

    // The press begins on the floor four units to the side, far beyond the looter's sphereRange of
    // 0.5, so only the slide can collect the piece.
    Down(1, FloorPoint(-3.0f));
    Step();
    Down(1, ScreenOf(glm::vec3(1.0f, -4.0f, 0.0f)));  // the finger slides over it
    Step();
    EXPECT_TRUE(ore->IsLooted());
    EXPECT_FALSE(ore->IsDespawning());
    Up(1, ScreenOf(glm::vec3(1.0f, -4.0f, 0.0f)));

    // Paid only when the flight ends, about a second later with two legs at flySpeed 2.
    StepFor(0.8f);
    // About 1.3 s have passed since the piece left the area, so a countdown that collection had
    // not cancelled would have removed it by now.
    EXPECT_TRUE(IsOut(ore));
    EXPECT_TRUE(money->Balance() == before);
    EXPECT_EQ(xp->CurrentXP(), 0);
    StepFor(0.4f);
    EXPECT_FALSE(IsOut(ore));
    EXPECT_TRUE(money->Balance() == before + BigAmount(40.0));
    EXPECT_TRUE(combo->DisplayedMoney() == BigAmount(40.0));
    EXPECT_EQ(xp->CurrentXP(), 3);
    EXPECT_EQ(LiveCopies(despawnPuff), 0);
    EXPECT_EQ(LiveCopies(lootedBurst), 1);

    // Extra time for a late second payment, which would show as 80 money or 6 experience.
    StepFor(3.0f);
    EXPECT_TRUE(money->Balance() == before + BigAmount(40.0));
    EXPECT_EQ(xp->CurrentXP(), 3);
    EXPECT_EQ(LiveCopies(despawnPuff), 0);
}

TEST_F(LootableOreTest, CollectingTurnsThePieceIntoAFlyingTrailedKinematicBody) {
    Build();
    Step();
    LootableOre* ore = SpawnLying(2.0f);
    // Read before Loot(), because the burst must appear where the piece was collected, moved by -2
    // in z, which is towards the camera at z = -10.
    const glm::vec3 at = ore->GetTransform()->GetPosition();
    const int pulses = Haptics::Count(Haptics::Kind::SoftImpact);
    ore->Loot();
    // No frame runs between Loot() and these checks, so layer, body, trail, haptic pulse and
    // effects must all change within the call itself.
    EXPECT_EQ(ore->GetGameObject()->layer, NON_INTERACTIVE);
    EXPECT_TRUE(ore->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(ore->GetComponent<TrailRenderer>()->IsEnabled());
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), pulses + 1);
    EXPECT_EQ(LiveCopies(lootBurst), 1);
    EXPECT_EQ(LiveCopies(collectA), 1);
    for (GameObject* o : scene.Roots()) {
        if (o->name == lootBurst.name) {
            EXPECT_EQ(o->GetTransform()->GetPosition(), at + glm::vec3(0.0f, 0.0f, -2.0f));
        }
    }
    // The two effects have different lifetimes: the burst is gone within 0.3 s while the band's
    // collect effect plays on.
    StepFor(0.3f);
    EXPECT_EQ(LiveCopies(lootBurst), 0);
    EXPECT_EQ(LiveCopies(collectA), 1);
}

TEST_F(LootableOreTest, TheFlightEndsAtTheComboCounter) {
    Build();
    Step();
    // Moved off its default place so that the flight has to look up the counter's real position.
    combo->WorldAnchor()->SetPosition(glm::vec3(3.0f, 7.0f, 0.0f));
    LootableOre* ore = SpawnLying(-2.0f);
    ore->Loot();
    glm::vec3 last = ore->GetTransform()->GetPosition();
    while (IsOut(ore)) {
        // Read before each Step, so that after the loop it holds the piece's position in the last
        // frame it was out.
        last = ore->GetTransform()->GetPosition();
        Step();
    }
    // The last point is for a curve parameter just past 1, so close to, not at, the counter.
    EXPECT_NEAR(last.x, 3.0f, 0.3f);
    EXPECT_NEAR(last.y, 7.0f, 0.3f);
    EXPECT_NEAR(last.z, 0.0f, 0.3f);
}

struct RewardCase {
    double rewardD;
    int xpToGive;
};

class PayOutTest : public LootableOreTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(PayOutTest, PaysTheRewardAndExperienceOfTheDataItWasGiven) {
    Build();
    Step();
    // Set before the hand-out. Neither case matches dataA's 40 and 3 or the rig's own values for
    // dataB, so paying from the wrong data would fail.
    dataB.rewardD = GetParam().rewardD;
    dataB.xpToGive = GetParam().xpToGive;
    LootableOre* ore = Spawn(glm::vec3(1.0f, FLOOR_TOP + PIECE_RADIUS, 0.0f), 1, &dataB);
    Step(2);
    const BigAmount before = money->Balance();
    ore->Loot();
    StepFor(1.5f);
    ASSERT_FALSE(IsOut(ore));
    EXPECT_TRUE(money->Balance() == before + BigAmount(GetParam().rewardD));
    EXPECT_EQ(xp->CurrentXP(), GetParam().xpToGive);
}

// A reward of zero must still complete the flight and grant its experience.
INSTANTIATE_TEST_SUITE_P(Rewards, PayOutTest, ::testing::Values(RewardCase{0.0, 5}, RewardCase{2500.0, 1}));

// The start x and the expected sign of the throw. Exactly 0 counts as not right of the centre and
// goes right, while 0.001 already goes left, so there is no dead zone.
struct ThrowCase {
    float x;
    float directionX;
};

class ThrowTest : public LootableOreTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowTest, PiecesRightOfTheCentreLineAreThrownLeftTheOthersRight) {
    speedX = 2.0f;
    speedY = 3.0f;
    Build();
    Step();
    LootableOre* ore = Spawn(glm::vec3(GetParam().x, 5.0f, 0.0f));
    // The direction is fixed during the hand-out, before any frame runs. The velocity is read one
    // frame later: at x = 2 it is (-2, 3), with no gravity to reduce the 3.
    EXPECT_EQ(ore->ForceOffset(), glm::vec2(GetParam().directionX, 0.0f));
    Step();
    const glm::vec3 v = ore->GetComponent<Rigidbody>()->GetVelocity();
    EXPECT_NEAR(v.x, 2.0f * GetParam().directionX, 1e-4f);
    EXPECT_NEAR(v.y, 3.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sides, ThrowTest,
                         ::testing::Values(ThrowCase{0.0f, 1.0f}, ThrowCase{2.0f, -1.0f},
                                           ThrowCase{-2.0f, 1.0f}, ThrowCase{0.001f, -1.0f}));

TEST_F(LootableOreTest, APooledPieceShowsTheCollectEffectOfItsCurrentBand) {
    Build();
    Step();
    LootableOre* first = SpawnLying(1.0f);
    first->Loot();
    StepFor(1.5f);
    ASSERT_FALSE(IsOut(first));
    EXPECT_EQ(LiveCopies(collectA), 1);

    LootableOre* again = Spawn(glm::vec3(1.0f, FLOOR_TOP + PIECE_RADIUS, 0.0f), 1, &dataB);
    // The rest of the test depends on reuse: only the same object could still hold the first
    // band's effect.
    ASSERT_EQ(again, first);  // the same pooled object
    Step(2);
    again->Loot();
    EXPECT_EQ(again->collectibleOreParticle, &collectB);
    EXPECT_EQ(LiveCopies(collectB), 1);
    EXPECT_EQ(LiveCopies(collectA), 1);  // only the first use's, still playing its 5 s
}

TEST_F(LootableOreTest, AHandOutStartsAfresh) {
    Build();
    Step();
    LootableOre* ore = SpawnLying(1.0f);
    ore->Loot();
    StepFor(1.5f);
    ASSERT_FALSE(IsOut(ore));
    // Handed out high above the collect area and checked before any frame runs, so the hand-out
    // itself must clear what the first use left behind.
    LootableOre* again = Spawn(glm::vec3(1.0f, 5.0f, 0.0f));
    EXPECT_FALSE(again->IsLooted());
    EXPECT_FALSE(again->IsDespawning());
    EXPECT_FALSE(again->HasReachedBottom());
    EXPECT_FALSE(again->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(again->GetComponent<TrailRenderer>()->IsEnabled());
    EXPECT_EQ(again->GetGameObject()->layer, NON_INTERACTIVE);
}

}  // namespace
