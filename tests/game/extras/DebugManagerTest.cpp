// The dig log: one information line with the time since start per dug layer, nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/extras/DebugManager.h"
#include "game/workers/MineTestKit.h"

namespace {
// Builds a small mine with a DebugManager in it, digs through digManager and reads back what
// reached the log. The base SetUp runs first, and the capture, being a member, is already in place
// before any of the scene is made.
class DebugManagerTest : public MineTest {
protected:
    void SetUp() override {
        MineTest::SetUp();
        MakePlayer(0);
        MakeRoster();
        MakeDigButton();
        BuildMine();
        debug = scene.CreateObject("Debug")->AddComponent<DebugManager>();
    }

    [[nodiscard]] std::vector<std::string> InfoLines() const {
        std::vector<std::string> out;
        // Other levels are skipped, so a warning from the rig cannot upset the expected lines.
        for (const Log::Line& line : log.Lines())
            if (line.level == Log::Level::Info) out.push_back(line.text);
        return out;
    }

    Log::Capture log;
    DebugManager* debug = nullptr;
};

TEST_F(DebugManagerTest, WritesTheTimeSinceStartOncePerDig) {
    // Quarter seconds are exact in binary: five steps give 1.25 and a sixth 1.5, so the texts can
    // be compared literally.
    Step(5, 0.25f);
    EXPECT_TRUE(InfoLines().empty());
    digManager->DigDeeper();
    Step(1, 0.25f);
    digManager->DigDeeper();
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"1.25", "1.5"}));
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 1.5);
}

TEST_F(DebugManagerTest, TimeIsWrittenAsTheShortestFloatText) {
    Step(3, 0.1f);  // 0.3 s in float steps
    digManager->DigDeeper();
    ASSERT_EQ(InfoLines().size(), 1u);
    const std::string text = InfoLines()[0];
    // The text must read back as the very same float, while the length limit rules out padding;
    // 0.30000001 has exactly ten characters.
    EXPECT_EQ(std::stof(text), static_cast<float>(Time::TimeSinceStart()));
    EXPECT_LE(text.size(), 10u);
}

TEST_F(DebugManagerTest, StopsListeningWhenDestroyed) {
    Step();
    scene.Destroy(debug->GetGameObject());
    Step();
    digManager->DigDeeper();
    EXPECT_TRUE(InfoLines().empty());
    // Holds only if nothing else in the rig stays subscribed to this event either.
    EXPECT_FALSE(digManager->OnLayerDug.HasListeners());
}
}  // namespace
