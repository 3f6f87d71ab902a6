// Base class of every behaviour attached to a game object. The hooks below are called by the
// scene and the engine's frame loop; none of them is ever called on a destroyed component.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

class GameObject;
class Transform;
class Scene;
class Collider;
class Routine;

// Names one running routine; stays safe to stop after the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    [[nodiscard]] bool IsEmpty() const { return id == 0; }
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Once, when the component is created on an active object, or when its object first
    // becomes active. Siblings and children built with it already exist.
    virtual void Awake() {}
    // Each time the component becomes active and enabled (after Awake).
    virtual void OnEnable() {}
    // Once, at the start of the first frame in which the component is active and enabled,
    // before any Update. Components start in execution order, then creation order.
    virtual void Start() {}
    // Every frame while active and enabled, after touch input.
    virtual void Update() {}
    // Every frame after Update and the frame routines.
    virtual void LateUpdate() {}
    // Each time the component stops being active and enabled; its routines have been stopped.
    virtual void OnDisable() {}
    // When the component or its object is destroyed (only if it was ever awake).
    virtual void OnDestroy() {}
    // After a physics step, when another collider starts or stops overlapping a trigger of
    // this object (or this object's collider overlaps another's trigger).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    [[nodiscard]] GameObject* GetGameObject() const { return gameObject; }
    [[nodiscard]] Transform* GetTransform() const;
    [[nodiscard]] Scene& GetScene() const;

    [[nodiscard]] bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool IsActiveAndEnabled() const { return activeAndEnabled; }
    [[nodiscard]] bool HasStarted() const { return started; }
    [[nodiscard]] int ExecutionOrder() const { return executionOrder; }

    // Component lookups forwarded to the game object.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    // Starts a routine owned by this component; its first step runs before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    [[nodiscard]] int RunningRoutines() const { return routineCount; }

    // A small number naming this component's own (most derived) type, 1 and up, handed out in
    // the order types are first asked about. ComponentCast keys its answers on it.
    [[nodiscard]] uint32_t TypeSlot() const { return typeSlot != 0 ? typeSlot : AssignTypeSlot(); }

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;
    uint32_t AssignTypeSlot() const;

    GameObject* gameObject = nullptr;
    int executionOrder = 0;
    uint64_t creationSeq = 0;
    bool enabled = true;
    bool activeAndEnabled = false;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;  // Destroy() has been asked for
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    int routineCount = 0;
    mutable uint32_t typeSlot = 0;  // 0 until asked for
};

#include "engine/core/GameObject.h"

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}
