// Plays an AnimatorController on one object: its own parameter values, current state and clip
// time, and the clip events it raises to the components that listen.
//
// When it runs: the animator advances in its Update, and its type's execution order is
// EXECUTION_ORDER (after components of the default order 0), so parameters set in this frame's
// Update calls take effect in this frame. Each advance first takes at most one transition,
// then moves the current state's time by DeltaTime x speed and raises the clip events passed,
// in time order, before returning. A disabled or inactive animator holds its state and time.
//
// Clip events: every pass of a clip raises each of its events exactly once, whatever the speed
// and frame time (a frame spanning three loops raises each event three times; a clip that does
// not loop raises each event once, then holds at its end), up to MAX_PASSES_PER_UPDATE passes
// in one update. An instant belongs to the update
// that reaches it, so an event on a frame boundary is raised once, by the earlier frame; the
// end of one pass (1) and the start of the next (0) are the same instant. Events at the time a
// state is entered are raised by its first update that moves time. The state's time already
// reads the end of the update while its events are raised; a listener that changes the state
// (Play, SetController) ends the rest of the old state's events. Listeners subscribe per
// animator, by the event's function name:
//
//     animator->ClipEvent("AnimEvent_OnRockHit").Subscribe(model, &FarmerModel::AnimEvent_OnRockHit);
//
// Listeners bound to a component are never called once it is destroyed (see Event).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorParameterType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AnimatorController;

class Animator : public Component {
public:
    static constexpr int EXECUTION_ORDER = 1000;
    // One update plays at most this many passes of a clip (the rest of that frame's time is
    // dropped): every pass raises its events, and listeners do real work for each (a miner's
    // strike pays, shows a text and may throw out loot), so a runaway speed parameter must not
    // make one frame carry thousands. Well above any real clip's needs, even at long frames.
    static constexpr double MAX_PASSES_PER_UPDATE = 64.0;

    // The one hash of parameter, state and event names (32-bit FNV-1a): compute it once, at
    // construction, and use the int overloads on hot paths.
    [[nodiscard]] static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // Multiplies the playback rate of every state; 0 freezes the animator (and its events).
    float speed = 1.0f;

    // Parameters take their defaults and the default state starts at time 0. Null detaches:
    // the animator then does nothing and every parameter reads as 0 / false.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& GetController() const {
        return controller;
    }

    // Setting a parameter the controller does not declare, or of another type, logs a warning
    // and changes nothing. Without a controller the calls are silently ignored.
    // A trigger stays set until a transition that tests it is taken (or it is reset).
    void SetTrigger(std::string_view name) { Write(StringToHash(name), name, TRIGGER, 1.0f); }
    void SetTrigger(int hash) { Write(hash, {}, TRIGGER, 1.0f); }
    void ResetTrigger(std::string_view name) { Write(StringToHash(name), name, TRIGGER, 0.0f); }
    void ResetTrigger(int hash) { Write(hash, {}, TRIGGER, 0.0f); }
    void SetBool(std::string_view name, bool value) {
        Write(StringToHash(name), name, BOOL, value ? 1.0f : 0.0f);
    }
    void SetBool(int hash, bool value) { Write(hash, {}, BOOL, value ? 1.0f : 0.0f); }
    // Also reads a trigger: true while it waits to be consumed.
    [[nodiscard]] bool GetBool(std::string_view name) const {
        return Read(StringToHash(name), name, BOOL_OR_TRIGGER) != 0.0f;
    }
    [[nodiscard]] bool GetBool(int hash) const { return Read(hash, {}, BOOL_OR_TRIGGER) != 0.0f; }
    void SetFloat(std::string_view name, float value) { Write(StringToHash(name), name, FLOAT, value); }
    void SetFloat(int hash, float value) { Write(hash, {}, FLOAT, value); }
    [[nodiscard]] float GetFloat(std::string_view name) const {
        return Read(StringToHash(name), name, FLOAT);
    }
    [[nodiscard]] float GetFloat(int hash) const { return Read(hash, {}, FLOAT); }
    [[nodiscard]] bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    [[nodiscard]] bool HasParameter(int hash) const;

    // Jumps to a state at a normalised time in [0, 1) without a transition. Events from that
    // time on are raised as the state plays; an unknown state logs a warning.
    void Play(std::string_view state, float normalizedTime = 0.0f) {
        Play(StringToHash(state), normalizedTime);
    }
    void Play(int stateHash, float normalizedTime = 0.0f);

    // Current state; the name is empty and the hash 0 without a controller.
    [[nodiscard]] int GetCurrentStateHash() const;
    [[nodiscard]] const std::string& GetCurrentStateName() const;
    [[nodiscard]] bool IsInState(std::string_view name) const {
        return GetCurrentStateHash() == StringToHash(name);
    }
    // Time within the current pass of the clip: [0, 1) while looping, [0, 1] for a clip that
    // does not loop (1 once it holds at its end).
    [[nodiscard]] float GetNormalizedTime() const { return static_cast<float>(phase); }
    // Whole passes completed in the current state.
    [[nodiscard]] int64_t GetLoopCount() const { return loops; }
    // The current state's rate: animator speed x state speed x its speed parameter (never < 0).
    [[nodiscard]] float GetCurrentSpeed() const;

    // The event raised for clip events calling `function`, in any state of this animator.
    [[nodiscard]] Event<>& ClipEvent(std::string_view function) { return ClipEvent(StringToHash(function)); }
    [[nodiscard]] Event<>& ClipEvent(int functionHash) { return clipEvents[functionHash]; }

    // One step of dt seconds (scaled time), as Update does with Time::DeltaTime(). Tools and
    // tests may drive an animator directly through it.
    void Advance(float dt);
    void Update() override;

private:
    // Parameter types an access accepts, one bit per AnimatorParameterType.
    static constexpr unsigned FLOAT = 1u << static_cast<unsigned>(AnimatorParameterType::Float);
    static constexpr unsigned BOOL = 1u << static_cast<unsigned>(AnimatorParameterType::Bool);
    static constexpr unsigned TRIGGER = 1u << static_cast<unsigned>(AnimatorParameterType::Trigger);
    static constexpr unsigned BOOL_OR_TRIGGER = BOOL | TRIGGER;

    // The value slot of a parameter of an accepted type, or -1 (with a warning naming `name`,
    // or the hash when the caller used one).
    [[nodiscard]] int Slot(int hash, std::string_view name, unsigned accepted) const;
    void Write(int hash, std::string_view name, unsigned accepted, float value);
    [[nodiscard]] float Read(int hash, std::string_view name, unsigned accepted) const;
    void EnterState(int state, double normalizedTime);
    void TakeTransitions();
    void PlayForward(double cycles);
    // Raises one event; false when a listener moved the animator to another state (or
    // controller), which ends the old state's events.
    bool Fire(int functionHash, uint64_t serial);

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;  // per parameter; bools and triggers as 0 / 1
    int state = -1;
    double phase = 0.0;  // normalised time in the current pass
    int64_t loops = 0;
    uint64_t serial = 0;    // changes on every state entry
    bool entering = false;  // the entry instant itself has not been played yet
    std::unordered_map<int, Event<>> clipEvents;
};
