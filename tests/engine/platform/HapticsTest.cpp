// Haptics: pulses are counted by kind and passed on to the backend in order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsBackend.h"

namespace {

// Checks the haptics counters and the hand-over to a backend, using one that merely lists the
// pulses it is given. Counters, backend and the enabled switch are shared by the whole process, so
// the fixture clears the counts before each test and restores the rest afterwards.
class ListBackend : public HapticsBackend {
public:
    void Pulse(Haptics::Kind kind) override { pulses.push_back(kind); }
    std::vector<Haptics::Kind> pulses;
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::ResetCounts(); }
    void TearDown() override {
        // The backends live on the stack of the test body, so the pointer must not stay registered
        // for the next test.
        Haptics::SetBackend(nullptr);
        Haptics::SetEnabled(true);
    }
};

TEST_F(HapticsTest, CountsEachKindUntilReset) {
    Haptics::SoftImpact();
    Haptics::SoftImpact();
    Haptics::Success();
    // Playing by kind feeds the same counter as the named call, hence three.
    Haptics::Play(Haptics::Kind::SoftImpact);
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), 3);
    EXPECT_EQ(Haptics::Count(Haptics::Kind::Success), 1);
    Haptics::ResetCounts();
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), 0);
    EXPECT_EQ(Haptics::Count(Haptics::Kind::Success), 0);
}

TEST_F(HapticsTest, BackendReceivesEveryPulseAndCountingGoesOn) {
    ListBackend backend;
    Haptics::SetBackend(&backend);
    Haptics::Success();
    Haptics::SoftImpact();
    EXPECT_EQ(backend.pulses,
              (std::vector<Haptics::Kind>{Haptics::Kind::Success, Haptics::Kind::SoftImpact}));
    EXPECT_EQ(Haptics::Count(Haptics::Kind::Success), 1);
    Haptics::SetBackend(nullptr);
    Haptics::Success();
    EXPECT_EQ(backend.pulses.size(), 2u);
    EXPECT_EQ(Haptics::Count(Haptics::Kind::Success), 2);
}

TEST_F(HapticsTest, SwitchedOffPulsesAreCountedButNotFelt) {
    ListBackend backend;
    Haptics::SetBackend(&backend);
    Haptics::SetEnabled(false);
    Haptics::SoftImpact();
    EXPECT_TRUE(backend.pulses.empty());
    EXPECT_EQ(Haptics::Count(Haptics::Kind::SoftImpact), 1);
    // Only the pulse played after this arrives; the one made while switched off is not saved up.
    Haptics::SetEnabled(true);
    Haptics::SoftImpact();
    EXPECT_EQ(backend.pulses.size(), 1u);
}

}  // namespace
