// Parameter access, transitions and the playback walk that raises each clip event once per
// pass. Time within a state is kept in clip passes (normalised time) as a double, so hours of
// looping do not blur the event instants.
#include "engine/anim/Animator.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/AnimatorController.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace {
// Registered before main, so a scene may still choose another order for animators.
[[maybe_unused]] const bool ORDER_REGISTERED =
    (ExecutionOrder::Set<Animator>(Animator::EXECUTION_ORDER), true);

// GetCurrentStateName returns a reference, so the empty name must outlive the call.
const std::string NO_STATE_NAME;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}
}  // namespace

// The values are rebuilt in the order of the controller's parameters, so an index from
// FindParameter is also a slot here. The serial changes even for a null controller, which tells a
// PlayForward still raising events to stop.
void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    controller = std::move(newController);
    values.clear();
    state = -1;
    phase = 0.0;
    loops = 0;
    ++serial;
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters)
        values.push_back(p.type == AnimatorParameterType::Float ? p.defaultFloat
                                                                : (p.defaultBool ? 1.0f : 0.0f));
    if (controller->defaultState >= 0) EnterState(controller->defaultState, 0.0);
}

// The accepted types are a bit mask, which lets GetBool take a bool or a trigger through one
// lookup. With a controller set, every refusal logs a warning; callers need only test for a
// negative slot.
int Animator::Slot(int hash, std::string_view name, unsigned accepted) const {
    if (!controller) return -1;
    const int p = controller->FindParameter(hash);
    // A controller grown after this animator took it has slots this animator lacks.
    if (p >= 0 && static_cast<size_t>(p) < values.size()) {
        const AnimatorParameterType type = controller->parameters[static_cast<size_t>(p)].type;
        if (accepted & (1u << static_cast<unsigned>(type))) return p;
    }
    char hashText[16];
    std::snprintf(hashText, sizeof hashText, "#%d", hash);
    const std::string label = name.empty() ? std::string(hashText) : "'" + std::string(name) + "'";
    const std::string owner = GetGameObject() ? GetGameObject()->name : std::string("?");
    if (p < 0)
        Log::Warning("Animator on '" + owner + "': parameter " + label + " does not exist");
    else
        Log::Warning("Animator on '" + owner + "': parameter " + label + " is " +
                     TypeName(controller->parameters[static_cast<size_t>(p)].type) + ", not used that way");
    return -1;
}

void Animator::Write(int hash, std::string_view name, unsigned accepted, float value) {
    const int p = Slot(hash, name, accepted);
    if (p >= 0) values[static_cast<size_t>(p)] = value;
}

float Animator::Read(int hash, std::string_view name, unsigned accepted) const {
    const int p = Slot(hash, name, accepted);
    return p >= 0 ? values[static_cast<size_t>(p)] : 0.0f;
}

bool Animator::HasParameter(int hash) const { return controller && controller->FindParameter(hash) >= 0; }

void Animator::Play(int stateHash, float normalizedTime) {
    if (!controller) return;
    const int s = controller->FindState(stateHash);
    if (s < 0) {
        Log::Warning("Animator on '" + (GetGameObject() ? GetGameObject()->name : std::string("?")) +
                     "': no state with hash " + std::to_string(stateHash));
        return;
    }
    double t = std::isfinite(normalizedTime) ? normalizedTime : 0.0;
    t = t < 0.0 ? 0.0 : t;
    // A looping clip keeps only the fraction, so 2.25 starts at 0.25; a clip that does not loop is
    // held to its end, so 2.25 becomes 1. Playing the state that is already current restarts it.
    t = controller->states[static_cast<size_t>(s)].clip.loop ? t - std::floor(t) : (t > 1.0 ? 1.0 : t);
    EnterState(s, t);
}

int Animator::GetCurrentStateHash() const {
    return controller && state >= 0 ? controller->stateData[static_cast<size_t>(state)].hash : 0;
}

const std::string& Animator::GetCurrentStateName() const {
    return controller && state >= 0 ? controller->states[static_cast<size_t>(state)].name : NO_STATE_NAME;
}

float Animator::GetCurrentSpeed() const {
    if (!controller || state < 0) return 0.0f;
    const AnimatorState& s = controller->states[static_cast<size_t>(state)];
    const int p = controller->stateData[static_cast<size_t>(state)].speedParameter;
    const float rate =
        speed * s.speed *
        (p >= 0 && static_cast<size_t>(p) < values.size() ? values[static_cast<size_t>(p)] : 1.0f);
    return rate > 0.0f ? rate : 0.0f;  // also folds NaN to 0
}

void Animator::Update() { Advance(Time::DeltaTime()); }

// Transitions are tested before the time check, so a parameter can change the state even when dt
// is 0. After a transition the whole dt goes to the new state, with that state's speed and clip
// length.
void Animator::Advance(float dt) {
    if (!controller || state < 0) return;
    TakeTransitions();
    // Written as a negation so that NaN is turned away as well as zero and negative steps.
    if (!(dt > 0.0f)) return;
    // Converts seconds to clip passes: 0.1 seconds at speed 2 on a clip of 0.5 seconds is 0.4 of a
    // pass.
    const double cycles = static_cast<double>(GetCurrentSpeed()) * dt /
                          controller->states[static_cast<size_t>(state)].clip.length;
    if (cycles > 0.0) PlayForward(cycles < MAX_PASSES_PER_UPDATE ? cycles : MAX_PASSES_PER_UPDATE);
}

// Every change of state goes through here. The entering flag makes the next PlayForward include
// the entry instant, and the new serial ends the events of a state that is still being played,
// even when the same state is entered again.
void Animator::EnterState(int s, double normalizedTime) {
    state = s;
    phase = normalizedTime;
    loops = 0;
    entering = true;
    ++serial;
}

void Animator::TakeTransitions() {
    const AnimatorController& c = *controller;
    // Exit times count passes since entry, so 1.5 means halfway through the second pass. A clip
    // that does not loop stops at 1, and a larger exit time is never reached on it.
    const double played = static_cast<double>(loops) + phase;
    // All conditions must be met, and a transition with none holds as soon as its exit time, if it
    // has one, has passed. The negated comparisons make a NaN value fail both Greater and Less.
    auto holds = [&](int index) {
        const AnimatorController::Transition& t = c.transitions[static_cast<size_t>(index)];
        if (t.hasExitTime && played < t.exitTime) return false;
        for (const AnimatorController::Condition& cond : t.conditions) {
            const float v = values[static_cast<size_t>(cond.parameter)];
            switch (cond.mode) {
                case AnimatorConditionMode::If:
                    if (v == 0.0f) return false;
                    break;
                case AnimatorConditionMode::IfNot:
                    if (v != 0.0f) return false;
                    break;
                case AnimatorConditionMode::Greater:
                    if (!(v > cond.threshold)) return false;
                    break;
                case AnimatorConditionMode::Less:
                    if (!(v < cond.threshold)) return false;
                    break;
            }
        }
        return true;
    };
    // Consumes only the triggers that the taken transition tests; others stay set for a later
    // update.
    auto take = [&](int index) {
        const AnimatorController::Transition& t = c.transitions[static_cast<size_t>(index)];
        for (const AnimatorController::Condition& cond : t.conditions)
            if (c.parameters[static_cast<size_t>(cond.parameter)].type == AnimatorParameterType::Trigger)
                values[static_cast<size_t>(cond.parameter)] = 0.0f;
        EnterState(t.to, 0.0);
    };
    // Values a controller grown since SetController lacks would be read out of range.
    if (values.size() < c.parameters.size()) return;
    // These come before the state's own transitions, and in each list the first that holds wins.
    // As only one is taken per call, a chain of three states needs two updates to cross.
    for (int index : c.anyStateTransitions) {
        const AnimatorController::Transition& t = c.transitions[static_cast<size_t>(index)];
        // Without this, a condition that stays true would enter the same state again on every
        // update and keep its clip at the start.
        if (t.to == state && !t.canTransitionToSelf) continue;
        if (holds(index)) return take(index);
    }
    for (int index : c.stateData[static_cast<size_t>(state)].transitions)
        if (holds(index)) return take(index);
}

// Plays `cycles` passes forward from `phase`. An event at normalised time e of pass k sits at
// k + e; it is raised when the played span (t0, t1] covers it, the span being closed at t0 on
// the first step after entering the state so that events at the entry instant are raised too.
// Spans of successive steps only touch, so every instant is covered exactly once.
void Animator::PlayForward(double cycles) {
    const std::shared_ptr<const AnimatorController> keep = controller;  // a listener may swap it
    const AnimatorController::StateData& data = keep->stateData[static_cast<size_t>(state)];
    const bool loop = keep->states[static_cast<size_t>(state)].clip.loop;
    // Remembered so that Fire can tell whether a listener has entered a state or swapped the
    // controller.
    const uint64_t mine = serial;
    const bool closedStart = entering;
    entering = false;
    const double t0 = phase;
    auto covers = [&](double at, double t1) { return (at > t0 || (closedStart && at == t0)) && at <= t1; };

    if (!loop) {
        // A state entered right at its end still gets one step, so that events at time 1 are
        // raised.
        if (t0 >= 1.0 && !closedStart) return;  // holding the end
        const double t1 = t0 + cycles < 1.0 ? t0 + cycles : 1.0;
        // Stored before any event is raised: a listener may call Play, and writing the phase
        // afterwards would overwrite the one it set.
        phase = t1;
        for (const AnimatorController::TimedEvent& e : data.events) {
            // Stopping here relies on the events being sorted by time, as does the loop below.
            if (e.time > t1) break;
            if (covers(e.time, t1) && !Fire(e.hash, mine)) return;
        }
        return;
    }

    const double t1 = t0 + cycles;
    const double wraps = std::floor(t1);
    loops += static_cast<int64_t>(wraps);
    phase = t1 - wraps;
    // From phase 0.8, a step of 0.5 gives t1 1.3, one wrap and a new phase of 0.3. An event at 0.9
    // is raised with k 0, and one at 0.1 with k 1, at 1.1; its k 0 instant lies before t0 and is
    // skipped.
    for (double k = 0.0; k <= wraps; k += 1.0) {
        for (const AnimatorController::TimedEvent& e : data.events) {
            const double at = k + e.time;
            if (at > t1) break;
            if (covers(at, t1) && !Fire(e.hash, mine)) return;
        }
    }
}

bool Animator::Fire(int functionHash, uint64_t mine) {
    // Looks up without inserting, so events nobody asked for get no entry. The iterator is not
    // used after Raise, because a listener may call ClipEvent, and an insertion can invalidate it.
    auto it = clipEvents.find(functionHash);
    if (it != clipEvents.end()) it->second.Raise();
    return serial == mine;
}
