// Hands the window's pointer events to the touch module and remembers a close request.
#pragma once
#include "engine/input/Touch.h"
#include "engine/render/WindowEventListener.h"

class WindowInput final : public WindowEventListener {
public:
    void OnPointer(const PointerEvent& event) override { Touch::Feed(event); }
    void OnWheel(float notches) override { Touch::FeedWheel(notches); }
    void OnQuit() override { quit = true; }
    bool quit = false;
};
