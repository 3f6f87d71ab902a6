/*
 * Queues pointer presses, moves and releases as they are fed, and turns them into finger state and
 * events once per step. Inject and Feed only append to the queue; Process then recycles the lifted
 * fingers, ages the rest, applies the queue and raises the events. Settings, queue and fingers sit
 * in one static TouchState that nothing locks, so calls belong on one thread. SetScreen has to
 * come before the input it describes, because Feed converts to pixels on arrival.
 */
#include "engine/input/Touch.h"

#include <algorithm>
#include <memory>

#include "engine/input/TouchGuiHook.h"
#include "engine/render/PointerEvent.h"

namespace {
enum class Op { Press, Move, Release };

struct Queued {
    int fingerId;
    glm::vec2 position;
    Op op;
};

// Reset writes these defaults out again by hand, so a changed default or a new setting has to be
// carried over there too.
struct TouchState {
    float tapThreshold = Touch::DEFAULT_TAP_THRESHOLD;
    float swipeThreshold = Touch::DEFAULT_SWIPE_THRESHOLD;
    glm::vec2 screenSize{540.0f, 960.0f};
    float pixelsPerPoint = 1.0f;
    float dpi = 0.0f;
    std::vector<Queued> queue;
    std::vector<Finger*> fingers;                // listed this frame, in down order
    std::vector<std::unique_ptr<Finger>> owned;  // every finger ever made
    // Points into owned, as fingers does; a Finger keeps its address when owned grows, because
    // each one is allocated separately.
    std::vector<Finger*> spare;                  // recycled
    std::vector<Finger*> dispatch;               // scratch copy raised over
    TouchGuiHook* hook = nullptr;
    float wheel = 0.0f;  // notches fed since the last touch step
};

TouchState& State() {
    static TouchState state;
    return state;
}

// Also finds a finger lifted in the current step, so callers that care must check up.
Finger* Listed(int fingerId) {
    for (Finger* f : State().fingers)
        if (f->Index() == fingerId) return f;
    return nullptr;
}
}  // namespace

float Touch::TapThreshold() { return State().tapThreshold; }
void Touch::SetTapThreshold(float seconds) { State().tapThreshold = seconds; }
float Touch::SwipeThreshold() { return State().swipeThreshold; }
void Touch::SetSwipeThreshold(float scaledUnits) { State().swipeThreshold = scaledUnits; }

void Touch::Inject(int fingerId, glm::vec2 position, bool down) {
    // No Move is queued here: Process treats a Press for a finger that is already down as one.
    State().queue.push_back({fingerId, position, down ? Op::Press : Op::Release});
}

void Touch::Feed(const PointerEvent& event) {
    const glm::vec2 p = glm::vec2(event.x, event.y) * State().pixelsPerPoint;
    Op op = Op::Move;
    if (event.kind == PointerEvent::Kind::Down) op = Op::Press;
    if (event.kind == PointerEvent::Kind::Up) op = Op::Release;
    State().queue.push_back({event.fingerId, p, op});
}

void Touch::SetScreen(glm::vec2 pixelSize, float pixelsPerPoint, float dpi) {
    TouchState& s = State();
    s.screenSize = pixelSize;
    // A factor of zero would collapse every fed position onto the origin, so 1 stands in for it.
    s.pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
    s.dpi = dpi > 0.0f ? dpi : 0.0f;
}

glm::vec2 Touch::ScreenSize() { return State().screenSize; }
float Touch::PixelsPerPoint() { return State().pixelsPerPoint; }
float Touch::Dpi() { return State().dpi; }

// A dpi of 320 gives 2 pixels per unit. Without a dpi, 540 x 960 gives 540 / 360 = 1.5, so the
// default swipe threshold of 20 units is 30 pixels there.
float Touch::ScreenScale() {
    const TouchState& s = State();
    if (s.dpi > 0.0f) return s.dpi / REFERENCE_DPI;
    const float shortSide = std::min(s.screenSize.x, s.screenSize.y);
    return shortSide > 0.0f ? shortSide / REFERENCE_SHORT_SIDE : 1.0f;
}

const std::vector<Finger*>& Touch::Fingers() { return State().fingers; }
Finger* Touch::FindFinger(int fingerId) { return Listed(fingerId); }

void Touch::SetGuiHook(TouchGuiHook* hook) { State().hook = hook; }
TouchGuiHook* Touch::GuiHook() { return State().hook; }
bool Touch::IsOverGui(glm::vec2 screenPosition) {
    TouchGuiHook* hook = State().hook;
    return hook && hook->IsOverGui(screenPosition);
}

void Touch::Process(float dt) {
    TouchState& s = State();

    // Last frame's lifted fingers leave; the others age and remember where they were.
    for (Finger* f : s.fingers)
        if (f->up) s.spare.push_back(f);
    // Runs after the loop above has saved the pointers to spare; from here on, a listed finger
    // with up set was lifted in this very batch.
    std::erase_if(s.fingers, [](const Finger* f) { return f->up; });
    for (Finger* f : s.fingers) {
        f->down = false;
        // Set once before the queue is applied, so the difference to screenPosition covers the
        // whole frame even when several moves arrive.
        f->lastScreenPosition = f->screenPosition;
        // Ageing comes before the release is judged: a press, then three steps of 0.05 s with the
        // release in the third, adds 0.15 s, within the default 0.2.
        f->age += dt;
    }

    // Apply the queue in order. A finger pressed again after it was lifted in this batch has to
    // finish its first touch first, so the rest of the queue waits for the next frame.
    const float scale = ScreenScale();
    size_t applied = 0;
    for (; applied < s.queue.size(); ++applied) {
        const Queued q = s.queue[applied];
        Finger* f = Listed(q.fingerId);
        if (f && f->up) {
            // With down, up, down queued for one finger, applied stops at 2 and the second down
            // opens the next step's batch.
            if (q.op == Op::Press) break;
            continue;
        }
        if (!f) {
            // A move or release without a press has no finger to act on and is dropped.
            if (q.op != Op::Press) continue;
            if (s.spare.empty()) {
                s.owned.push_back(std::make_unique<Finger>());
                s.spare.push_back(s.owned.back().get());
            }
            f = s.spare.back();
            s.spare.pop_back();
            *f = Finger{};
            f->index = q.fingerId;
            f->screenPosition = f->startScreenPosition = f->lastScreenPosition = q.position;
            f->down = true;
            // Asked once, at the press; later moves on or off a widget leave the answer as it was.
            f->startedOverGui = IsOverGui(q.position);
            s.fingers.push_back(f);
            continue;
        }
        f->screenPosition = q.position;
        // Measured from the start point and never cleared, so a finger that strays and comes back
        // is still no tap. The release position is tested too, before tap is decided below.
        if (glm::length(q.position - f->startScreenPosition) / scale >= s.swipeThreshold) f->dragged = true;
        if (q.op == Op::Release) {
            f->up = true;
            f->tap = f->age <= s.tapThreshold && !f->dragged;
        }
    }
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));

    // Raise the phases over a copy: listeners may feed more input, which only touches the queue.
    s.dispatch = s.fingers;
    TouchGuiHook* hook = s.hook;
    for (Finger* f : s.dispatch)
        if (f->down) {
            if (hook) hook->FingerDown(*f);
            OnFingerDown.Raise(*f);
        }
    for (Finger* f : s.dispatch) {
        if (hook) hook->FingerUpdate(*f);
        OnFingerUpdate.Raise(*f);
    }
    for (Finger* f : s.dispatch)
        if (f->tap) OnFingerTap.Raise(*f);
    for (Finger* f : s.dispatch)
        if (f->up) {
            if (hook) hook->FingerUp(*f);
            OnFingerUp.Raise(*f);
        }
    if (s.wheel != 0.0f) {
        const float notches = s.wheel;
        // Cleared before the event goes out, so notches a listener feeds meanwhile count for the
        // next step instead of being lost.
        s.wheel = 0.0f;
        OnWheel.Raise(notches);
    }
}

void Touch::FeedWheel(float notches) { State().wheel += notches; }

void Touch::Reset() {
    TouchState& s = State();
    TouchGuiHook* hook = s.hook;
    // Fingers are recycled rather than freed, so a pointer still held elsewhere stays allocated
    // but may later describe another touch.
    for (Finger* f : s.fingers) s.spare.push_back(f);
    s.fingers.clear();
    s.queue.clear();
    s.wheel = 0.0f;
    s.tapThreshold = DEFAULT_TAP_THRESHOLD;
    s.swipeThreshold = DEFAULT_SWIPE_THRESHOLD;
    s.screenSize = {540.0f, 960.0f};
    s.pixelsPerPoint = 1.0f;
    s.dpi = 0.0f;
    s.hook = hook;
    OnFingerDown.Clear();
    OnFingerUpdate.Clear();
    OnFingerTap.Clear();
    OnFingerUp.Clear();
    OnWheel.Clear();
}
