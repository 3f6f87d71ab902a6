// Receives what a window's event pump finds: pointer events, size changes and the request to
// quit. Every hook has an empty default so a listener only overrides what it needs.
#pragma once
#include "engine/render/PointerEvent.h"

class WindowEventListener {
public:
    virtual ~WindowEventListener() = default;
    virtual void OnPointer(const PointerEvent& /*event*/) {}
    // A mouse wheel turned by this many notches; positive is away from the user.
    virtual void OnWheel(float /*notches*/) {}
    // New drawable size in pixels.
    virtual void OnResize(int /*width*/, int /*height*/) {}
    // Escape or the window's close button; the pump also returns false from then on.
    virtual void OnQuit() {}
};
