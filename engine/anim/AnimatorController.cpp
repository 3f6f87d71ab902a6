// Building a controller: names are checked and resolved to indices once, so animators never
// look anything up by string while they play.
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/Animator.h"

namespace {
std::string Quoted(const std::string& s) { return "'" + s + "'"; }
}  // namespace

// Like AddBool and AddTrigger, only fills in the type and its matching default; the checks and the
// storing happen in AddParameter.
void AnimatorController::AddFloat(const std::string& name, float defaultValue) {
    AddParameter({name, AnimatorParameterType::Float, defaultValue, false});
}

void AnimatorController::AddBool(const std::string& name, bool defaultValue) {
    AddParameter({name, AnimatorParameterType::Bool, 0.0f, defaultValue});
}

void AnimatorController::AddTrigger(const std::string& name) {
    AddParameter({name, AnimatorParameterType::Trigger, 0.0f, false});
}

// Everything is checked before anything is stored, so a rejected parameter leaves the controller
// as it was.
void AnimatorController::AddParameter(AnimatorParameter parameter) {
    if (parameter.name.empty()) throw std::invalid_argument("animator parameter without a name");
    const int hash = Animator::StringToHash(parameter.name);
    // Lookups compare hashes alone, so two names sharing a hash could not be told apart; the
    // second is refused even when its text differs.
    if (FindParameter(hash) >= 0)
        throw std::invalid_argument("animator parameter " + Quoted(parameter.name) +
                                    " is declared twice (or its hash collides with another)");
    // A caller may pass a trigger with defaultBool set; clearing it here keeps a trigger from
    // starting out already fired.
    if (parameter.type == AnimatorParameterType::Trigger) parameter.defaultBool = false;
    // The two vectors run in parallel: slot i of parameterHashes belongs to slot i of parameters,
    // so both must grow together. The hash was taken earlier because the name is moved away here.
    parameters.push_back(std::move(parameter));
    parameterHashes.push_back(hash);
}

// A linear scan; AddParameter keeps hashes unique, so the first match is the only one.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameterHashes.size(); ++i)
        if (parameterHashes[i] == hash) return static_cast<int>(i);
    return -1;
}

// Turns the -1 of FindParameter into an exception, so callers can index parameters with the result
// unchecked. The context opens the message and says which state or transition held the bad name.
int AnimatorController::ResolveParameter(const std::string& name, const std::string& context) const {
    const int p = FindParameter(Animator::StringToHash(name));
    if (p < 0) throw std::invalid_argument(context + ": no parameter " + Quoted(name));
    return p;
}

// Validates the state and builds its resolved StateData on the side, then stores both at the end,
// so a state that throws is not left half added. The speed parameter must already be declared.
void AnimatorController::AddState(AnimatorState state) {
    const std::string context = "animator state " + Quoted(state.name);
    if (state.name.empty()) throw std::invalid_argument("animator state without a name");
    const int hash = Animator::StringToHash(state.name);
    if (FindState(hash) >= 0)
        throw std::invalid_argument(context + " is declared twice (or its hash collides with another)");
    // Written as a negated comparison so that NaN fails too; infinity passes the first test and
    // needs isfinite.
    if (!(state.clip.length > 0.0f) || !std::isfinite(state.clip.length))
        throw std::invalid_argument(context + ": clip length must be a positive number of seconds");

    StateData data{hash, -1, {}, {}};
    if (!state.speedParameter.empty()) {
        data.speedParameter = ResolveParameter(state.speedParameter, context + " speed");
        if (parameters[Index(data.speedParameter)].type != AnimatorParameterType::Float)
            throw std::invalid_argument(context + ": speed parameter " + Quoted(state.speedParameter) +
                                        " is not a float");
    }
    for (const AnimationEvent& e : state.clip.events) {
        // The negated range test also rejects NaN, which would otherwise break the ordering the
        // sort below relies on.
        if (!(e.time >= 0.0f && e.time <= 1.0f))
            throw std::invalid_argument(context + ": event " + Quoted(e.function) +
                                        " must lie at a normalised time in [0, 1]");
        if (e.function.empty()) throw std::invalid_argument(context + ": event without a function name");
        data.events.push_back({e.time, Animator::StringToHash(e.function)});
    }
    // Stable, so events at the same time keep their declaration order: times 0.6, 0.2, 0.6 become
    // 0.2, then the first 0.6, then the second.
    std::stable_sort(data.events.begin(), data.events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });

    // states and stateData share indices, just as the parameter vectors do; FindState searches one
    // and its result indexes both.
    states.push_back(std::move(state));
    stateData.push_back(std::move(data));
    // Only the first state gets here with -1, so a later AddState does not undo a choice made
    // through SetDefaultState.
    if (defaultState < 0) defaultState = 0;
}

// The state must have been added already; an unknown name throws and the previous default stays.
void AnimatorController::SetDefaultState(std::string_view name) {
    const int s = FindState(Animator::StringToHash(name));
    if (s < 0) throw std::invalid_argument("default animator state: no state " + Quoted(std::string(name)));
    defaultState = s;
}

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < stateData.size(); ++i)
        if (stateData[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// Resolves both ends and each condition to indices, then files the transition under its source.
// Nothing is stored until every check has passed.
void AnimatorController::AddTransition(AnimatorTransition transition) {
    const std::string context =
        "animator transition " +
        (transition.from.empty() ? std::string("from any state") : Quoted(transition.from)) + " -> " +
        Quoted(transition.to);
    // Stays -1 for an any-state transition, which selects the list at the end. A named source that
    // is not found throws, so it cannot be mistaken for one.
    int from = -1;
    if (!transition.from.empty()) {
        from = FindState(Animator::StringToHash(transition.from));
        if (from < 0) throw std::invalid_argument(context + ": no state " + Quoted(transition.from));
    }
    const int to = FindState(Animator::StringToHash(transition.to));
    if (to < 0) throw std::invalid_argument(context + ": no state " + Quoted(transition.to));
    if (transition.conditions.empty() && !transition.hasExitTime)
        throw std::invalid_argument(context +
                                    ": needs a condition or an exit time, or it would fire every frame");
    if (transition.hasExitTime && !(transition.exitTime >= 0.0f))
        throw std::invalid_argument(context + ": exit time must be >= 0");

    Transition t{to, {}, transition.hasExitTime, transition.exitTime, transition.canTransitionToSelf};
    for (const AnimatorCondition& c : transition.conditions) {
        const int p = ResolveParameter(c.parameter, context);
        const AnimatorParameterType type = parameters[Index(p)].type;
        const bool numeric =
            c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less;
        // The mode and the type must agree on being numeric: Greater on a bool gives true != false
        // and throws, and so does If on a float, while If on a bool passes.
        if (numeric != (type == AnimatorParameterType::Float))
            throw std::invalid_argument(
                context + ": parameter " + Quoted(c.parameter) +
                (numeric ? " is not a float" : " is a float; compare it with Greater or Less"));
        if (c.mode == AnimatorConditionMode::IfNot && type == AnimatorParameterType::Trigger)
            throw std::invalid_argument(context + ": trigger " + Quoted(c.parameter) +
                                        " can only be tested with If");
        t.conditions.push_back({c.mode, p, c.threshold});
    }
    // Transitions live in one shared vector and are referred to by position, so the third one
    // added has index 2. Appending that index keeps each list in the order of addition, which is
    // the order they are tried in.
    transitions.push_back(std::move(t));
    const int index = static_cast<int>(transitions.size()) - 1;
    if (from < 0)
        anyStateTransitions.push_back(index);
    else
        stateData[Index(from)].transitions.push_back(index);
}
