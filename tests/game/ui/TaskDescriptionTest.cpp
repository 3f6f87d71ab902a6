// The task text: floors built out of three in a street scene, tables open out of ten in a diner
// scene, following its event from the start until it is disabled, never again after that.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/TaskDescription.h"
#include "game/world/SurfaceTestKit.h"

namespace {

class TaskDescriptionTest : public SurfaceTest {
protected:
    // The label starts after the building, as in the play scene.
    void StartWithTask(double balance = 0.0) {
        Build(balance);
        GameObject* o = scene.CreateObject("Task");
        label = o->AddComponent<TextLabel>();
        task = o->AddComponent<TaskDescription>();
        Step();
    }

    TaskDescription* task = nullptr;
    TextLabel* label = nullptr;
};

struct StoredCase {
    int stored;  // ABSENT: a new game
    const char* text;
};
constexpr int ABSENT = -100;

class TaskDescriptionStored : public TaskDescriptionTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(TaskDescriptionStored, CountsTheFloorsBuilt) {
    if (GetParam().stored != ABSENT) StoreTopFloor(GetParam().stored);
    for (int f = 1; f <= 2; ++f) StoreKeeper(f, 0);
    StartWithTask();
    EXPECT_EQ(label->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Floors, TaskDescriptionStored,
                         ::testing::Values(StoredCase{ABSENT, "Unlocked : 1/3"},
                                           StoredCase{-1, "Unlocked : 0/3"}, StoredCase{0, "Unlocked : 1/3"},
                                           StoredCase{1, "Unlocked : 2/3"}, StoredCase{2, "Unlocked : 3/3"}));

TEST_F(TaskDescriptionTest, FollowsEveryBuild) {
    StoreTopFloor(-1);
    StartWithTask();
    ASSERT_EQ(label->text, "Unlocked : 0/3");
    for (const char* expected : {"Unlocked : 1/3", "Unlocked : 2/3", "Unlocked : 3/3"}) {
        surface->BuildHigher();
        EXPECT_EQ(label->text, expected);
    }
}

TEST_F(TaskDescriptionTest, AsksForTheDinerAtEveryRewrite) {
    StartWithTask();
    const int before = logged.Count(MISSING_DINER);
    task->UpdateText(1);
    EXPECT_EQ(logged.Count(MISSING_DINER), before + 1);
    EXPECT_EQ(label->text, "Unlocked : 2/3");
}

TEST_F(TaskDescriptionTest, DinerSceneCountsTablesOutOfTenAndFollowsEachOpening) {
    withDiner = true;
    Start(0.0);
    while (diner->CurrentUpgradeIndex() < 5) diner->UpdateSeats(0);
    GameObject* o = scene.CreateObject("Task");
    label = o->AddComponent<TextLabel>();
    task = o->AddComponent<TaskDescription>();
    Step();
    EXPECT_EQ(label->text, "Unlocked : 5/10");
    diner->UpdateSeats(0);
    EXPECT_EQ(label->text, "Unlocked : 6/10");
    // A floor index makes no difference in a diner: its tables are counted.
    task->UpdateText(2);
    EXPECT_EQ(label->text, "Unlocked : 6/10");
    EXPECT_EQ(logged.Count(MISSING_DINER), 0);
}

class TaskDescriptionReEnabled : public TaskDescriptionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TaskDescriptionReEnabled, StopsFollowingOnceDisabledEvenWhenEnabledAgain) {
    const bool inDiner = GetParam();
    withDiner = inDiner;
    StoreTopFloor(-1);
    StartWithTask();
    const std::string first = label->text;
    task->SetEnabled(false);
    Step();
    task->SetEnabled(true);
    Step();
    if (inDiner)
        diner->UpdateSeats(0);
    else
        surface->BuildHigher();
    EXPECT_EQ(label->text, first);
}

INSTANTIATE_TEST_SUITE_P(StreetAndDiner, TaskDescriptionReEnabled, ::testing::Bool());

}  // namespace
