// co_await EndOfFrame{}: resume after this frame has been rendered.
#pragma once
#include "engine/routines/RoutineScheduler.h"

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineScheduler::Suspend(h, RoutineWait::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};
