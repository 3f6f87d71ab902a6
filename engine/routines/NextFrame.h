// co_await NextFrame{}: resume in the next frame, after its Update calls.
#pragma once
#include "engine/routines/RoutineScheduler.h"

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineScheduler::Suspend(h, RoutineWait::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};
