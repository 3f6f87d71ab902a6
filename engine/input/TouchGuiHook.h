// What the touch module asks of the UI, installed by the UI module so input never depends on
// it. Touch calls the finger hooks during its frame step, each before the public event of the
// same phase, so a button has taken its press before game code hears of the finger.
#pragma once
#include <glm/glm.hpp>

class Finger;

class TouchGuiHook {
public:
    virtual ~TouchGuiHook() = default;
    // Whether a widget that blocks touches lies under a screen point (pixels, y down).
    [[nodiscard]] virtual bool IsOverGui(glm::vec2 screenPosition) = 0;
    virtual void FingerDown(Finger& /*finger*/) {}
    virtual void FingerUpdate(Finger& /*finger*/) {}
    virtual void FingerUp(Finger& /*finger*/) {}
};
