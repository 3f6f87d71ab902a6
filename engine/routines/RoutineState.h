// What the scheduler knows of one running routine.
#pragma once
#include <cstdint>

#include "engine/core/ObjectId.h"
#include "engine/routines/Routine.h"

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds };

struct RoutineState {
    uint64_t id = 0;
    Routine::Handle handle;
    ObjectId owner;
    RoutineWait wait = RoutineWait::None;
    double wakeTime = 0.0;        // scaled time, for Seconds
    uint64_t suspendedFrame = 0;  // frame in which it last suspended
    int suspendedPhase = 0;       // 0 before the routine step, 1 after it (end of frame)
    bool running = false;
    bool finished = false;  // returned, or stopped
};
