// Building a controller refuses what could not play, naming the culprit.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace {

// Checks that a controller refuses bad parameters, states and transitions while it is being built,
// and that lookups by hash find what was declared. The helper gives each build step a fresh
// controller already holding float 'rate', trigger 'go' and state 'A', so cases can clash with
// those names or refer to them. It returns the text of the std::invalid_argument thrown, or an
// empty string when nothing was refused; another exception type passes through and fails the test.
std::string BuildError(const std::function<void(AnimatorController&)>& build) {
    AnimatorController c;
    c.AddFloat("rate", 1.0f);
    c.AddTrigger("go");
    c.AddState({.name = "A"});
    try {
        build(c);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

TEST(AnimatorControllerTest, RefusesDefinitionsThatCannotPlay) {
    struct Case {
        const char* fragment;
        std::function<void(AnimatorController&)> build;
    };
    const Case cases[] = {
        {"'go' is declared twice", [](AnimatorController& c) { c.AddBool("go"); }},
        {"'A' is declared twice", [](AnimatorController& c) { c.AddState({.name = "A"}); }},
        {"clip length", [](AnimatorController& c) { c.AddState({.name = "B", .clip = {.length = 0.0f}}); }},
        {"[0, 1]",
         [](AnimatorController& c) {
             c.AddState({.name = "B", .clip = {.events = {{1.5f, "f"}}}});
         }},
        {"no parameter 'speed'",
         [](AnimatorController& c) { c.AddState({.name = "B", .speedParameter = "speed"}); }},
        {"'go' is not a float",
         [](AnimatorController& c) { c.AddState({.name = "B", .speedParameter = "go"}); }},
        {"no state 'Z'",
         [](AnimatorController& c) {
             // The condition on 'go' is valid, which leaves the unknown target as the only thing
             // to refuse.
             c.AddTransition({.to = "Z", .conditions = {{AnimatorConditionMode::If, "go"}}});
         }},
        {"fire every frame", [](AnimatorController& c) { c.AddTransition({.from = "A", .to = "A"}); }},
        {"'rate' is a float",
         [](AnimatorController& c) {
             c.AddTransition({.to = "A", .conditions = {{AnimatorConditionMode::If, "rate"}}});
         }},
        {"only be tested with If",
         [](AnimatorController& c) {
             c.AddTransition({.to = "A", .conditions = {{AnimatorConditionMode::IfNot, "go"}}});
         }},
    };
    for (const Case& c : cases) {
        const std::string error = BuildError(c.build);
        // An accepted definition yields an empty string, where no fragment can be found, so a
        // missing refusal fails here too.
        EXPECT_NE(error.find(c.fragment), std::string::npos)
            << "wanted '" << c.fragment << "', got '" << error << "'";
    }
}

TEST(AnimatorControllerTest, LooksUpByTheAnimatorsHash) {
    AnimatorController c;
    c.AddTrigger("bump");
    c.AddState({.name = "Idle"});
    c.AddState({.name = "Bump"});
    // Picks the second state, so the default check below cannot pass by falling back to the first
    // one added.
    c.SetDefaultState("Bump");
    EXPECT_EQ(c.FindParameter(Animator::StringToHash("bump")), 0);
    EXPECT_EQ(c.FindParameter(Animator::StringToHash("Bump")), -1);
    EXPECT_EQ(c.StateHash(c.DefaultState()), Animator::StringToHash("Bump"));
    // Compiles only while the hash can be computed in a constant expression.
    static_assert(Animator::StringToHash("a") != Animator::StringToHash("b"));
}

}  // namespace
