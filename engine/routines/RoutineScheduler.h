// Runs every frame routine of the process. Routines are owned by a component; they end when
// they return, when stopped, or when the component is disabled, deactivated or destroyed, and
// are never resumed after that.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineState.h"

class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(Component* owner, RoutineHandle handle);
    static void StopAll(Component* owner);
    [[nodiscard]] static bool IsRunning(RoutineHandle handle);
    [[nodiscard]] static size_t Count();

    // Frame steps: routines waiting for the next frame or for seconds, then the end of the frame.
    static void ResumeFrame();
    static void ResumeEndOfFrame();

    // Called by the awaiters.
    static void Suspend(Routine::Handle h, RoutineWait wait, double seconds);

private:
    static void Resume(RoutineState& s);
    static void Finish(RoutineState& s);
    static void Compact();
    static std::vector<std::unique_ptr<RoutineState>>& States();
};
