#include "engine/core/Component.h"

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
    if (!gameObject->ActiveInHierarchy()) return;
    if (value)
        gameObject->GetScene().ActivateComponent(this);
    else
        gameObject->GetScene().DeactivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(this, handle); }

void Component::StopAllRoutines() {
    if (routineCount > 0) RoutineScheduler::StopAll(this);
}
