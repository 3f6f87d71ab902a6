// The blacksmith's effect: a pooled copy at the spawn point, under it, back after a second.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "game/extras/Blacksmith.h"

namespace {

// Drives a Blacksmith by calling SpawnVFX directly and stepping the engine by hand, then judges
// the result from the children of the spawn point and the pool's free count. SetUp has to wire the
// template and the spawn point before its closing step.
class BlacksmithTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        point = engine.GetScene().CreateObject("anvil");
        point->GetTransform()->SetPosition(glm::vec3(2.0f, 3.0f, 0.0f));
        smith = engine.GetScene().CreateObject("smith")->AddComponent<Blacksmith>();
        smith->vfxTemplate = &sparks;
        smith->vfxSpawnPoint = point->GetTransform();
        engine.Step(DT);
    }
    void StepFor(float seconds) {
        // The added half rounds to the nearest whole step, so 0.6 s gives 12 steps even if the
        // float quotient falls just under 12.
        for (int i = 0; i < static_cast<int>(seconds / DT + 0.5f); ++i) engine.Step(DT);
    }
    int LiveCopies() const {
        int n = 0;
        for (Transform* c : point->GetTransform()->Children())
            if (c->GetGameObject()->ActiveSelf()) ++n;
        return n;
    }

    static constexpr float DT = 0.05f;
    // Declared before the engine, so it is destroyed after it and the smith's pointer to it holds
    // throughout.
    Template sparks{"Sparks", [](GameObject&) {}};
    Engine engine;
    GameObject* point = nullptr;
    Blacksmith* smith = nullptr;
};

TEST_F(BlacksmithTest, EachCallPlaysItsOwnCopyForOneSecond) {
    smith->SpawnVFX();
    ASSERT_EQ(LiveCopies(), 1);
    EXPECT_EQ(point->GetTransform()->GetChild(0)->GetPosition(), glm::vec3(2.0f, 3.0f, 0.0f));
    StepFor(0.5f);
    smith->SpawnVFX();
    EXPECT_EQ(LiveCopies(), 2);
    StepFor(0.6f);  // 1.1 s after the first call, 0.6 s after the second
    EXPECT_EQ(LiveCopies(), 1);
    EXPECT_EQ(ObjectPool::FreeCount(sparks), 1);
    // The second copy is now 1.1 s old, so both copies are back.
    StepFor(0.5f);
    EXPECT_EQ(LiveCopies(), 0);
    EXPECT_EQ(ObjectPool::FreeCount(sparks), 2);
}

}  // namespace
