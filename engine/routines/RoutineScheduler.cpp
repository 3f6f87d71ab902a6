#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {
uint64_t nextId = 1;
bool needsCompact = false;
}  // namespace

std::vector<std::unique_ptr<RoutineState>>& RoutineScheduler::States() {
    static std::vector<std::unique_ptr<RoutineState>> states;
    return states;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // A routine needs a live owner: an inactive component cannot start one.
    if (!owner || !owner->IsActiveAndEnabled()) {
        h.destroy();
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = nextId++;
    state->handle = h;
    state->owner = owner->Id();
    h.promise().state = state.get();
    RoutineState& s = *state;
    States().push_back(std::move(state));
    ++owner->routineCount;
    RoutineHandle handle{s.id};
    Resume(s);
    return handle;
}

void RoutineScheduler::Suspend(Routine::Handle h, RoutineWait wait, double seconds) {
    RoutineState* s = h.promise().state;
    s->wait = wait;
    s->suspendedFrame = Time::FrameCount();
    s->wakeTime = Time::TimeSinceStart() + seconds;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.running = true;
    s.wait = RoutineWait::None;
    s.handle.resume();
    s.running = false;
    if (s.handle.done() || s.finished) {
        std::exception_ptr error = s.handle.promise().error;
        Finish(s);
        if (error) std::rethrow_exception(error);
    }
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.handle) {
        if (auto* owner = static_cast<Component*>(Object::Resolve(s.owner))) --owner->routineCount;
        s.handle.destroy();
        s.handle = nullptr;
    }
    s.finished = true;
    needsCompact = true;
}

void RoutineScheduler::Stop(Component* owner, RoutineHandle handle) {
    if (handle.IsEmpty()) return;
    for (auto& s : States()) {
        if (s->id != handle.id || s->finished || !(s->owner == owner->Id())) continue;
        if (s->running)
            s->finished = true;  // destroyed when its current step suspends
        else
            Finish(*s);
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    ObjectId id = owner->Id();
    for (auto& s : States()) {
        if (s->finished || !(s->owner == id)) continue;
        if (s->running)
            s->finished = true;
        else
            Finish(*s);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    for (auto& s : States())
        if (s->id == handle.id) return !s->finished;
    return false;
}

size_t RoutineScheduler::Count() {
    size_t n = 0;
    for (auto& s : States())
        if (!s->finished) ++n;
    return n;
}

void RoutineScheduler::ResumeFrame() {
    auto& states = States();
    const uint64_t frame = Time::FrameCount();
    const double now = Time::TimeSinceStart();
    // Routines started during this pass are appended; they have already run their step.
    const size_t n = states.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states[i];
        if (s.finished || s.suspendedFrame >= frame) continue;
        bool due = s.wait == RoutineWait::NextFrame || (s.wait == RoutineWait::Seconds && now >= s.wakeTime);
        if (!due) continue;
        if (!Object::IsAlive(s.owner)) {
            Finish(s);
            continue;
        }
        Resume(s);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    auto& states = States();
    const size_t n = states.size();
    // A routine that waits for the end of the frame again from here resumes next frame: its
    // suspension is recorded in this frame but after this pass took its snapshot of who is due.
    // The snapshot's buffer is kept between frames (taken out while in use, in case a pass
    // ever runs inside another).
    static std::vector<RoutineState*> spare;
    std::vector<RoutineState*> due = std::move(spare);
    due.clear();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states[i];
        if (!s.finished && s.wait == RoutineWait::EndOfFrame) due.push_back(&s);
    }
    for (RoutineState* s : due) {
        if (s->finished || s->wait != RoutineWait::EndOfFrame) continue;
        if (!Object::IsAlive(s->owner)) {
            Finish(*s);
            continue;
        }
        Resume(*s);
    }
    spare = std::move(due);
    Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompact) return;
    needsCompact = false;
    std::erase_if(States(),
                  [](const std::unique_ptr<RoutineState>& s) { return s->finished && !s->running; });
}
