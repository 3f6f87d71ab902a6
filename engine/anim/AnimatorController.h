// The shared description of an animator: parameters, states with their clips, transitions and
// clip events. Built once (usually by a template), then handed to any number of animators as a
// shared_ptr<const AnimatorController>; each animator keeps only its own values and time.
//
//     auto c = std::make_shared<AnimatorController>();
//     c->AddFloat("digSpeedMultiplier", 1.0f);
//     c->AddTrigger("LevelUp");
//     c->AddState({.name = "Dig", .clip = {.length = 0.8f, .loop = true,
//                  .events = {{0.6f, "AnimEvent_OnRockHit"}}}, .speedParameter = "digSpeedMultiplier"});
//     c->AddState({.name = "Celebrate", .clip = {.length = 1.0f, .loop = false}});
//     c->AddTransition({.to = "Celebrate", .conditions = {{AnimatorConditionMode::If, "LevelUp"}}});
//     c->AddTransition({.from = "Celebrate", .to = "Dig", .hasExitTime = true});
//
// Declare parameters first, then states, then transitions: each is checked against what is
// already declared, and a mistake throws std::invalid_argument naming it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorConditionMode.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

class AnimatorController {
public:
    void AddFloat(const std::string& name, float defaultValue = 0.0f);
    void AddBool(const std::string& name, bool defaultValue = false);
    void AddTrigger(const std::string& name);
    void AddParameter(AnimatorParameter parameter);

    // The first state added is the default one, where every animator begins.
    void AddState(AnimatorState state);
    void SetDefaultState(std::string_view name);

    // Transitions are tried in the order added: any-state ones first, then the current state's.
    void AddTransition(AnimatorTransition transition);

    [[nodiscard]] int ParameterCount() const { return static_cast<int>(parameters.size()); }
    [[nodiscard]] const AnimatorParameter& Parameter(int index) const { return parameters.at(Index(index)); }
    // Index of the parameter with this name hash, or -1.
    [[nodiscard]] int FindParameter(int hash) const;

    [[nodiscard]] int StateCount() const { return static_cast<int>(states.size()); }
    [[nodiscard]] const AnimatorState& State(int index) const { return states.at(Index(index)); }
    [[nodiscard]] int StateHash(int index) const { return stateData.at(Index(index)).hash; }
    // Index of the state with this name hash, or -1.
    [[nodiscard]] int FindState(int hash) const;
    [[nodiscard]] int DefaultState() const { return defaultState; }

private:
    friend class Animator;

    struct Condition {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        double exitTime;
        bool canTransitionToSelf;
    };
    struct TimedEvent {
        double time;
        int hash;
    };
    struct StateData {
        int hash;
        int speedParameter;              // -1 for none
        std::vector<TimedEvent> events;  // by time, then declaration order
        std::vector<int> transitions;
    };

    static size_t Index(int i) { return static_cast<size_t>(i); }
    int ResolveParameter(const std::string& name, const std::string& context) const;
    void CheckNewName(int hash, const std::string& name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<int> parameterHashes;
    std::vector<AnimatorState> states;
    std::vector<StateData> stateData;
    std::vector<Transition> transitions;
    std::vector<int> anyStateTransitions;
    int defaultState = -1;
};
