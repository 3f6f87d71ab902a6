// Hands the window's pointer events to the touch module, in the viewport's space, and
// remembers a close request.
#pragma once
#include "engine/input/Touch.h"
#include "engine/input/ViewportPointerFilter.h"
#include "engine/render/WindowEventListener.h"

class WindowInput final : public WindowEventListener {
public:
    void OnPointer(const PointerEvent& event) override {
        if (const auto e = viewport.Filter(event)) Touch::Feed(*e);
    }
    void OnWheel(float notches) override { Touch::FeedWheel(notches); }
    void OnQuit() override { quit = true; }
    bool quit = false;
    ViewportPointerFilter viewport;
};
