// html5 touch, mouse and wheel callbacks on the canvas, turned into PointerEvents.
#include "engine/input/web/PageTouch.h"

#include <emscripten/html5.h>

#include "engine/render/PointerEvent.h"
#include "engine/render/WindowEventListener.h"

namespace {
// Touch end and touch cancel both become END, so a touch the browser takes away still lifts its
// finger.
EM_BOOL Touched(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<PageTouch*>(user);
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PageTouch::START
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PageTouch::MOVE
                                                           : PageTouch::END;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists touches that did not change; passing those on would repeat presses
        // or lift fingers that are still down.
        if (!t.isChanged) continue;
        self->OnTouch(phase, static_cast<int>(t.identifier), static_cast<float>(t.targetX),
                      static_cast<float>(t.targetY));
    }
    return EM_TRUE;
}

EM_BOOL Moused(int type, const EmscriptenMouseEvent* e, void* user) {
    // Only the left button counts. Moves are exempt from the test because no button changed in
    // them, and EM_FALSE leaves the other buttons to the page.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    auto* self = static_cast<PageTouch*>(user);
    const int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? PageTouch::START
                      : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? PageTouch::MOVE
                                                           : PageTouch::END;
    self->OnMouse(phase, static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    return EM_TRUE;
}

EM_BOOL Wheeled(int /*type*/, const EmscriptenWheelEvent* e, void* user) {
    // One notch is about 100 pixels of page scroll (or 3 lines).
    double notches = e->deltaY / 100.0;
    // The browser chooses the unit: 100 pixels, 3 lines or 1 page each come to one notch.
    if (e->deltaMode == DOM_DELTA_LINE) notches = e->deltaY / 3.0;
    if (e->deltaMode == DOM_DELTA_PAGE) notches = e->deltaY;
    // deltaY is positive when scrolling down while OnWheel wants up positive, so a deltaY of 100
    // pixels arrives as -1.
    static_cast<PageTouch*>(user)->OnWheel(static_cast<float>(-notches));
    return EM_TRUE;
}
}  // namespace

// The callbacks keep this as their user pointer, so the object must stay at one address for as
// long as it listens.
PageTouch::PageTouch(std::string t, WindowEventListener& l) : target(std::move(t)), listener(l) {
    // Taken from the member, since the parameter t has already been moved from.
    const char* c = target.c_str();
    emscripten_set_touchstart_callback(c, this, EM_TRUE, Touched);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, Touched);
    emscripten_set_touchend_callback(c, this, EM_TRUE, Touched);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, Touched);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, Moused);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, Moused);
    emscripten_set_mouseup_callback(c, this, EM_TRUE, Moused);
    emscripten_set_wheel_callback(c, this, EM_TRUE, Wheeled);
}

PageTouch::~PageTouch() {
    const char* c = target.c_str();
    // A null callback removes the registration; without this the browser would go on calling into
    // a destroyed object. The target must be the same string the constructor used.
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(c, nullptr, EM_TRUE, nullptr);
}

// A canvas with 1080 backing pixels shown 360 CSS pixels wide gives 3. If a size query fails or
// the canvas has no width, 1 is returned, which also avoids dividing by zero.
float PageTouch::PixelsPerPoint() const {
    int w = 0, h = 0;
    double cssW = 0.0, cssH = 0.0;
    if (emscripten_get_canvas_element_size(target.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS ||
        emscripten_get_element_css_size(target.c_str(), &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssW <= 0.0)
        return 1.0f;
    return static_cast<float>(w / cssW);
}

// Browser identifiers can be any number, so each gets a slot: 7 and 9 become fingers 1 and 2. Once
// 7 lifts, its slot is free and a new touch 12 becomes finger 1. An unknown identifier gives 0
// unless this is a start.
int PageTouch::FingerOf(int identifier, bool start) {
    for (size_t i = 0; i < fingers.size(); ++i)
        if (fingers[i] == identifier) return static_cast<int>(i) + 1;
    if (!start) return 0;
    // Free slots are reused before the list grows, so it gets no longer than the largest number of
    // touches held at once.
    for (size_t i = 0; i < fingers.size(); ++i)
        if (fingers[i] == -1) {
            fingers[i] = identifier;
            return static_cast<int>(i) + 1;
        }
    fingers.push_back(identifier);
    return static_cast<int>(fingers.size());
}

void PageTouch::OnTouch(int phase, int identifier, float x, float y) {
    const int finger = FingerOf(identifier, phase == START);
    if (finger == 0) return;  // a finger that went down before we listened
    const PointerEvent::Kind kind = phase == START  ? PointerEvent::Kind::Down
                                    : phase == MOVE ? PointerEvent::Kind::Move
                                                    : PointerEvent::Kind::Up;
    listener.OnPointer(PointerEvent{kind, finger, x, y});
    // The slot is released only on END, so the number stays the same from press to lift.
    if (phase == END) fingers[static_cast<size_t>(finger - 1)] = -1;
}

// The mouse is finger 0, which FingerOf never hands out for a touch. mouseDown pairs the events: a
// repeated press is dropped, and a release without a press sends nothing.
void PageTouch::OnMouse(int phase, float x, float y) {
    if (phase == START) {
        if (mouseDown) return;
        mouseDown = true;
        listener.OnPointer(PointerEvent{PointerEvent::Kind::Down, 0, x, y});
    } else if (phase == MOVE) {
        // Hover moves stop here, so listeners see the mouse only while it is held.
        if (mouseDown) listener.OnPointer(PointerEvent{PointerEvent::Kind::Move, 0, x, y});
    } else if (mouseDown) {
        mouseDown = false;
        listener.OnPointer(PointerEvent{PointerEvent::Kind::Up, 0, x, y});
    }
}

void PageTouch::OnWheel(float notches) { listener.OnWheel(notches); }
