// Layer names and masks, the collision matrix, and layer changes at run time.
#include "PhysicsFixture.h"

namespace {

// Checks the layer table by itself, then what layers do to moving bodies. The first test works on
// names and masks without a scene; the others drop a ball through the physics fixture and judge by
// its height and the logged trigger events whether two layers met. Names and the collision matrix
// are shared by the whole process, so this first test resets the names itself, while the fixture
// does it for the rest.
TEST(LayersTest, NamesMasksAndLookups) {
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    const int lootable = Layers::Add("Lootable");
    const int still = Layers::Add("NonInteractive");
    EXPECT_EQ(Layers::Add("Lootable"), lootable) << "adding a known name returns its layer";
    EXPECT_NE(lootable, still);
    EXPECT_EQ(Layers::LayerToName(lootable), "Lootable");
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");

    const LayerMask mask = Layers::GetMask("Lootable", std::string("Nope"), "Default");
    // Unknown names add no bit and raise no error. Default is layer 0, hence the 1u.
    EXPECT_EQ(mask.value, (1u << lootable) | 1u);
    EXPECT_TRUE(mask.Contains(lootable));
    EXPECT_FALSE(mask.Contains(still));
    EXPECT_TRUE(Layers::GetMask().IsEmpty());

    Layers::SetName(20, "Area");
    EXPECT_EQ(Layers::NameToLayer("Area"), 20);
    // A name belongs to one layer at a time: giving it to a second would make NameToLayer
    // ambiguous.
    EXPECT_THROW(Layers::SetName(21, "Area"), std::invalid_argument);
    EXPECT_THROW(Layers::SetName(32, "Far"), std::out_of_range);
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Lootable"), -1);
}

// Whether the pair of layers is ignored, and whether the ball should then drop through the floor.
struct MatrixCase {
    const char* label;
    bool ignore;
    bool fallsThrough;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrixTest, IgnoredLayersPassThroughEachOther) {
    const int ghost = Layers::Add("Ghost");
    const int ground = Layers::Add("Ground");
    Physics::IgnoreLayerCollision(ghost, ground, GetParam().ignore);
    // Centred at -0.5 with height 1, so the top is at 0 and the underside at -1. A ball below -1
    // has therefore passed right through.
    GameObject* floor = Block("Floor", {0, -0.5f}, {10, 1});
    floor->layer = ground;
    GameObject* ball = Ball("Ball", {0, 2});
    ball->layer = ghost;
    Frames(90);
    EXPECT_EQ(Y(ball) < -1.0f, GetParam().fallsThrough) << Y(ball);
    // Asked with the layers in the opposite order to the call above, since the matrix is
    // symmetric.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(ground, ghost), GetParam().ignore);
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
                         ::testing::Values(MatrixCase{"Ignored", true, true},
                                           MatrixCase{"Colliding", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, ChangingAnObjectsLayerTakesEffectAtTheNextStep) {
    const int ghost = Layers::Add("Ghost");
    // The floor and the trigger below stay on the default layer, so this one call hides the ghost
    // from both.
    Physics::IgnoreLayerCollision(ghost, Layers::DEFAULT);
    GameObject* floor = Block("Floor", {0, -0.5f}, {10, 1});
    GameObject* area = Block("Area", {0, 3}, {4, 2}, true);
    GameObject* ball = Ball("Ball", {0, 5});
    ball->layer = ghost;
    Listen(area);

    // A ghost goes into the trigger unseen...
    ASSERT_TRUE(FramesUntil([&] { return Y(ball) < 3.0f; }));
    // The trigger spans y from 2 to 4, so with its centre below 3 the ball is well inside and
    // would have been logged.
    EXPECT_TRUE(log.empty());
    // ...and is seen the step after it becomes solid, while still inside.
    ball->layer = Layers::DEFAULT;
    Frames(1);
    EXPECT_EQ(log, (Log{"Area+Ball"}));
    Frames(120);
    EXPECT_NEAR(Y(ball), 0.25f, 0.05f) << "lands on the floor it would have passed";
    // Exactly one enter and one exit: the late start inside the trigger still ends with a normal
    // exit on the way down.
    EXPECT_EQ(log, (Log{"Area+Ball", "Area-Ball"}));

    // And back: the floor lets it go.
    ball->layer = ghost;
    Frames(60);
    EXPECT_LT(Y(ball), -1.0f);
    (void)floor;
}

TEST_F(PhysicsTest, ChangingTheMatrixReachesContactsThatAlreadyExist) {
    const int ground = Layers::Add("Ground");
    GameObject* floor = Block("Floor", {0, -0.5f}, {10, 1});
    floor->layer = ground;
    GameObject* ball = Ball("Ball", {0, 0.25f});
    // Waits until the ball rests and sleeps. The matrix change then has to drop a standing contact
    // and wake the body, as a sleeping ball would otherwise hang in place.
    ASSERT_TRUE(FramesUntil([&] { return ball->GetComponent<Rigidbody>()->IsSleeping(); }));
    Physics::IgnoreLayerCollision(Layers::DEFAULT, ground);
    Frames(60);
    EXPECT_LT(Y(ball), -1.0f);
}

}  // namespace
