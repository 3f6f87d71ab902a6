/*
 * Forwards a component's requests to its game object, its scene and the routine scheduler. The
 * object and scene calls go through gameObject, which AttachComponent fills in, so they cannot be
 * used in a constructor.
 */
#include "engine/core/Component.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/routines/RoutineScheduler.h"

Component::~Component() {
    if (routineCount > 0) RoutineScheduler::StopAll(this);
}

Transform* Component::GetTransform() const { return gameObject->GetTransform(); }

Scene& Component::GetScene() const { return gameObject->GetScene(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // On an inactive object the new flag is merely stored; nothing is running that would have to
    // start or stop.
    if (!gameObject->ActiveInHierarchy()) return;
    if (value)
        gameObject->GetScene().ActivateComponent(this);
    else
        gameObject->GetScene().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(this, handle); }

void Component::StopAllRoutines() {
    if (routineCount > 0) RoutineScheduler::StopAll(this);
}

uint32_t Component::AssignTypeSlot() const {
    static std::unordered_map<std::type_index, uint32_t> slots;
    const auto next = static_cast<uint32_t>(slots.size() + 1);
    // emplace keeps an existing entry, so a second instance of a type gets the same number; with
    // two types known, a new one gets 3.
    typeSlot = slots.emplace(std::type_index(typeid(*this)), next).first->second;
    return typeSlot;
}
