// co_await WaitSeconds{s}: resume in the first frame (after Update) at which s seconds of scaled
// time have passed. A time scale of 0 holds it.
#pragma once
#include "engine/routines/RoutineScheduler.h"

struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineScheduler::Suspend(h, RoutineWait::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};
