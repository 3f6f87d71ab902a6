// The crowd's spawner: when the first passer-by comes, how the crowd grows to one more than its
// maximum and refills at once, how each passer-by is placed and coloured, and that spawning
// never runs twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"
#include "game/customers/CrowdRig.h"
#include "game/world/SurfaceManager.h"

namespace {

// Active() is the manager's own counter and Alive() counts the walkers really in the scene. The
// tests check both, so a counter that drifts away from the scene shows up.
class CrowdManagerTest : public CrowdRig {
protected:
    // A floor manager that never starts reads the ground floor as built, as a fresh save does.
    SurfaceManager& BuiltFloor() {
        auto* surface = scene.CreateObject("Surface")->AddComponent<SurfaceManager>();
        surface->SetEnabled(false);
        return *surface;
    }
    [[nodiscard]] int Active() const { return crowd->CurrentActiveCustomers(); }
    [[nodiscard]] size_t Alive() const { return Walkers().size(); }
};

// Uses no rig, because the rig's SetUp() already creates a crowd manager and the lookup could not
// fail.
TEST(CrowdManagerInstance, ThrowsWithoutACrowdAndFindsOneOnceThere) {
    Engine engine;
    // The instance is remembered outside the scene, so whatever an earlier test left behind is
    // dropped first. The reset at the end does the same for the manager that dies with this
    // engine.
    SceneInstance<CrowdManager>::Reset();
    try {
        (void)CrowdManager::Instance();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CrowdManager is missing!");
    }
    CrowdManager* made = engine.GetScene().CreateObject("Crowd")->AddComponent<CrowdManager>();
    EXPECT_EQ(&CrowdManager::Instance(), made);
    SceneInstance<CrowdManager>::Reset();
}

TEST_F(CrowdManagerTest, WithoutABuiltFloorTheFirstPasserByComesWithInitializeCustomers) {
    // The start point is turned by one radian so that the checks at the end mean something: the
    // walker takes the point's position but not its rotation.
    crowd->StartPosition->SetRotation(glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    Step(10 * FRAMES_PER_SECOND);
    EXPECT_EQ(Alive(), 0u);
    EXPECT_EQ(Active(), 0);

    crowd->InitializeCustomers();
    // At once, inside the call, not on a later frame.
    ASSERT_EQ(Alive(), 1u);
    EXPECT_EQ(Active(), 1);
    const CustomerLogic* first = Walkers()[0];
    EXPECT_EQ(PositionOf(first), START);
    const glm::quat r = first->GetTransform()->GetRotation();
    // A w near 1 with a vector part near 0 is the identity rotation.
    EXPECT_NEAR(r.w, 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(r.x, r.y, r.z)), 0.0f, 1e-6f);
}

TEST_F(CrowdManagerTest, WithABuiltFloorTheFirstPasserByComesAtTheScenesStart) {
    SurfaceManager& surface = BuiltFloor();
    // States the precondition: a floor manager reading layer 0 is what lets the crowd start
    // without InitializeCustomers().
    ASSERT_EQ(surface.lastSurfaceLayer(), 0);
    EXPECT_EQ(Alive(), 0u);
    Step();
    EXPECT_EQ(Alive(), 1u);
    EXPECT_EQ(Active(), 1);
}

// Initialising again, after the scene's start or a first call, must not add a second spawner.
class CrowdManagerSecondStart : public CrowdManagerTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks who starts the spawner first, the scene or a direct call. The second call
// must then change nothing, neither at once nor later.
TEST_P(CrowdManagerSecondStart, KeepsOneSpawner) {
    walkerSpeed = 0.0f;  // nobody leaves
    // Well above the four expected, so the maximum cannot hide a second spawner.
    crowd->maxActiveCustomers = 10;
    if (GetParam()) {
        BuiltFloor();
        Step();
    } else {
        crowd->InitializeCustomers();
    }
    crowd->InitializeCustomers();
    EXPECT_EQ(Alive(), 1u);
    // In three and a half intervals of one second a single spawner gives walkers at 0, 1, 2 and 3
    // s, so four; a second one would have added its own.
    Step(3 * FRAMES_PER_SECOND + FRAMES_PER_SECOND / 2);
    EXPECT_EQ(Alive(), 4u);
    EXPECT_EQ(Active(), 4);
}

INSTANTIATE_TEST_SUITE_P(AfterSceneStartOrAFirstCall, CrowdManagerSecondStart, ::testing::Bool());

class CrowdManagerMaximum : public CrowdManagerTest, public ::testing::WithParamInterface<int> {};

// With a maximum of 1, one walker is there at the start, a second comes after one interval, and
// the count then stays at 2. A maximum of 0 still gives one walker.
TEST_P(CrowdManagerMaximum, GrowsByOnePerIntervalUpToOneMoreThanTheMaximum) {
    walkerSpeed = 0.0f;
    const int max = GetParam();
    crowd->maxActiveCustomers = max;
    crowd->InitializeCustomers();
    // Checked half-way between spawns, so no frame-rounding decides the outcome.
    Step(FRAMES_PER_SECOND / 2);
    // Goes on for four intervals after the crowd is full, so a spawner that only slows down at the
    // limit is caught too.
    for (int interval = 0; interval <= max + 4; ++interval) {
        const int expected = std::min(interval + 1, max + 1);
        EXPECT_EQ(Alive(), static_cast<size_t>(expected)) << "after " << interval << " intervals";
        EXPECT_EQ(Active(), expected) << "after " << interval << " intervals";
        Step(FRAMES_PER_SECOND);
    }
}

INSTANTIATE_TEST_SUITE_P(Maxima, CrowdManagerMaximum, ::testing::Values(0, 1, 3));

TEST_F(CrowdManagerTest, EachWaitBetweenSpawnsVariesWithinTheOffset) {
    walkerSpeed = 0.0f;
    // Out of reach here: with at least half a second between spawns, 15 seconds bring about 30, so
    // the limit never lengthens a gap.
    crowd->maxActiveCustomers = 50;
    crowd->spawnRandomOffset = 0.5f;
    crowd->InitializeCustomers();
    std::vector<float> gaps;
    // Frame 0 stands for the first walker, who comes inside InitializeCustomers() before any step.
    int lastSpawn = 0;
    size_t seen = Alive();
    for (int frame = 1; frame <= 15 * FRAMES_PER_SECOND; ++frame) {
        Step();
        if (Alive() == seen) continue;
        ASSERT_EQ(Alive(), seen + 1) << "two spawns in one frame";
        seen = Alive();
        gaps.push_back(static_cast<float>(frame - lastSpawn) * DT);
        lastSpawn = frame;
    }
    // The longest wait is 1.5 s, so 15 s hold at least nine gaps or so; eight leaves room for
    // rounding to frames.
    ASSERT_GE(gaps.size(), 8u);
    for (float gap : gaps) {
        EXPECT_GE(gap, 0.5f - 1e-3f);
        // A wait can only end on a frame, so a gap may be up to one DT longer than the time drawn
        // for it.
        EXPECT_LE(gap, 1.5f + DT + 1e-3f);
    }
    // Staying within the limits is not enough, since a constant second would do that. The gaps
    // also have to spread to both sides, and the rig's fixed seed makes the outcome repeatable.
    EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), 0.9f);
    EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), 1.1f);
}

TEST_F(CrowdManagerTest, AFullStreetRefillsRightAfterOneLeavesWithoutWaitingTheInterval) {
    // A maximum of 0 makes one walker a full street. The interval of 100 s is longer than the 60 s
    // StepUntil() allows, so a replacement seen here cannot have come from waiting it out.
    crowd->maxActiveCustomers = 0;
    crowd->spawnInterval = 100.0f;
    crowd->waitTime = 0.5f;
    crowd->InitializeCustomers();
    Ref<CustomerLogic> first = Walkers().at(0);
    size_t most = 0;
    const int frames = StepUntil([&] {
        most = std::max(most, Alive());
        return !first;
    });
    ASSERT_GT(frames, 0) << "the first passer-by never left";
    EXPECT_EQ(most, 1u) << "a second passer-by came while the first was still on its way";
    EXPECT_EQ(Active(), Alive());
    // The replacement may come in the frame of the departure or in the one after; both count as at
    // once.
    if (Alive() == 0) Step();
    ASSERT_EQ(Alive(), 1u);
    EXPECT_EQ(Active(), 1);
    EXPECT_EQ(PositionOf(Walkers()[0]), START);
}

TEST_F(CrowdManagerTest, EachPasserBysFirstRendererTakesACrowdColour) {
    walkerSpeed = 0.0f;
    crowd->maxActiveCustomers = 10;
    crowd->InitializeCustomers();
    // Five and a half seconds at one spawn per second: walkers at 0 to 5 s, six in all.
    Step(5 * FRAMES_PER_SECOND + FRAMES_PER_SECOND / 2);
    ASSERT_EQ(Alive(), 6u);
    for (const CustomerLogic* c : Walkers()) {
        EXPECT_TRUE(IsColor(RendererNamed(c, "Body").GetSharedMaterial()));
        EXPECT_EQ(RendererNamed(c, "Hat").GetSharedMaterial(), nullptr);
        for (const Renderer* part : BagParts(c)) EXPECT_EQ(part->GetSharedMaterial(), nullptr);
    }
}

TEST_F(CrowdManagerTest, RandomModelsAndColoursComeFromTheirListsAndReachEveryEntry) {
    Template other{"Stroller", [this](GameObject& root) { BuildWalker(root); }};
    // The crowd keeps only the addresses of the templates. `other` is a local of this test, so
    // nothing may spawn from it after the test ends.
    crowd->crowdModels = {&walker, &other};
    std::set<std::string> models;
    std::set<Material*> picked;
    // With two models and four colours, 200 draws make missing an entry practically impossible,
    // and the seed is fixed anyway.
    for (int i = 0; i < 200; ++i) {
        const Template* model = crowd->GetRandomModel();
        ASSERT_TRUE(model == &walker || model == &other);
        models.insert(model->name);
        const std::shared_ptr<Material> color = crowd->GetRandomColor();
        ASSERT_TRUE(IsColor(color));
        picked.insert(color.get());
    }
    EXPECT_EQ(models.size(), 2u);
    EXPECT_EQ(picked.size(), colors.size());
}

TEST_F(CrowdManagerTest, WithoutModelsSpawningFailsSayingSo) {
    crowd->crowdModels.clear();
    try {
        // The first spawn happens inside this call, so the error for the empty list comes out here
        // and needs no step.
        crowd->InitializeCustomers();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("crowdModels"), std::string::npos) << e.what();
    }
}

TEST_F(CrowdManagerTest, WithoutColoursPasserBysAndBagsKeepTheirOwnLook) {
    crowd->customerColors.clear();
    crowd->waitTime = 0.5f;
    // An empty list gives null instead of an error, which is how walkers and bags come to keep
    // what they have.
    EXPECT_EQ(crowd->GetRandomColor(), nullptr);
    crowd->InitializeCustomers();
    const CustomerLogic* buyer = Place(CASHIER);
    // One second is twice the purchase time, so the bag is out by now and its parts have passed
    // the point where they would be coloured.
    Step(FRAMES_PER_SECOND);
    ASSERT_TRUE(BagOf(buyer).ActiveSelf());
    for (const Renderer* part : BagParts(buyer)) EXPECT_EQ(part->GetSharedMaterial(), nullptr);
    for (const CustomerLogic* c : Walkers()) EXPECT_EQ(RendererNamed(c, "Body").GetSharedMaterial(), nullptr);
}

}  // namespace
