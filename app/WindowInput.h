// Hands the window's pointer events to the touch module, in the viewport's space, and
// remembers a close request and whether any input came.
#pragma once
#include <utility>

#include "engine/input/Touch.h"
#include "engine/input/ViewportPointerFilter.h"
#include "engine/render/WindowEventListener.h"

class WindowInput final : public WindowEventListener {
public:
    void OnPointer(const PointerEvent& event) override {
        input = true;
        if (const auto e = viewport.Filter(event)) Touch::Feed(*e);
    }
    void OnWheel(float notches) override {
        Touch::FeedWheel(notches);
        input = true;
    }
    void OnResize(int, int) override { input = true; }
    // Whether any input came since the last call.
    bool TakeInput() { return std::exchange(input, false); }
    void OnQuit() override { quit = true; }
    bool quit = false;
    ViewportPointerFilter viewport;

private:
    bool input = false;
};
