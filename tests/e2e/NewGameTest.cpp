// A new game on the real play scene: how the mine is laid out before anything is bought.
#include <gtest/gtest.h>

#include "e2e/PlayFixture.h"
#include "game/world/DigLayer.h"

namespace {

// Loads the untouched play scene and compares it with a fixed picture of a new game. One test
// gives each dig layer an expected state by its index and checks which of its parts are active;
// the other checks that only worker 0 is unlocked and that the slot for the next one shows.
class NewGameTest : public PlayFixture {};

// OpenNoSides has its dig section and both side slots inactive, Dug shows its left slot and placed
// models, and Covered still shows its dig section.
enum class State { OpenNoSides, Dug, Covered };

const char* Name(State s) {
    switch (s) {
        case State::OpenNoSides:
            return "open without sides";
        case State::Dug:
            return "dug";
        case State::Covered:
            return "covered";
    }
    // Reached only by a value outside the enum. Leaving out a default lets compilers warn when a
    // new state has no case.
    return "?";
}

TEST_F(NewGameTest, LayersOpenDugAndCovered) {
    LoadPlay();
    ASSERT_EQ(Dig().LastDugLayer(), 1);
    const auto& layers = Dig().DigLayers();
    // Fatal, because layers 1 and 3 are indexed directly further on.
    ASSERT_GE(layers.size(), 12u);

    for (size_t i = 0; i < layers.size(); ++i) {
        // Layer 1 is dug, 0, 2 and 3 are open, and everything from 4 on is covered.
        const State want = i == 1                         ? State::Dug
                           : (i == 0 || i == 2 || i == 3) ? State::OpenNoSides
                                                          : State::Covered;
        SCOPED_TRACE("layer " + std::to_string(i) + " should be " + Name(want));
        const DigLayer& layer = *layers[i].Get();
        EXPECT_EQ(layer.ThisLayerIndex(), static_cast<int>(i));
        EXPECT_EQ(layer.digSection->ActiveSelf(), want == State::Covered);
        if (want == State::Dug) {
            // Layer 1's left slot is always on offer; its right one is next in line.
            EXPECT_TRUE(layer.leftSide->ActiveSelf());
            EXPECT_TRUE(layer.HasPlacedModels());
        } else {
            EXPECT_FALSE(layer.leftSide->ActiveSelf());
            EXPECT_FALSE(layer.rightSide->ActiveSelf());
        }
    }
    // The collect section lines up with layer 3 in x and y; z is left unchecked.
    const glm::vec3 collect = Dig().collectSection->GetPosition();
    const glm::vec3 third = layers[3]->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(collect.x, third.x);
    EXPECT_FLOAT_EQ(collect.y, third.y);
}

TEST_F(NewGameTest, OnlyTheFirstMinerWorksAndTheNextIsOffered) {
    LoadPlay();
    // With fewer than two workers the loop below would check nothing and still pass.
    ASSERT_GE(Roster().Farmers().size(), 2u);
    EXPECT_TRUE(Worker(0).IsUnlocked());
    for (size_t id = 1; id < Roster().Farmers().size(); ++id)
        EXPECT_FALSE(Worker(static_cast<int>(id)).IsUnlocked()) << id;
    EXPECT_EQ(Roster().LastUnlockedFarmer(), 0);
    EXPECT_TRUE(Dig().DigLayers()[1]->rightSide->ActiveSelf());
}

}  // namespace
