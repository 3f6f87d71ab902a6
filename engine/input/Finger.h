// One finger on the screen, from the frame it goes down to the frame it is lifted. Touch owns
// and recycles fingers: hold on to Index(), not to the reference, beyond the event it came with.
// Screen positions are in draw-list pixels: origin top-left, y down, so a finger moving up the
// screen has a negative delta y.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Ray.h"

class Camera;
class Touch;

class Finger {
public:
    // The id it was injected with: 0 for the mouse, 1, 2, ... for touch points.
    [[nodiscard]] int Index() const { return index; }

    [[nodiscard]] glm::vec2 ScreenPosition() const { return screenPosition; }
    // Where it went down.
    [[nodiscard]] glm::vec2 StartScreenPosition() const { return startScreenPosition; }
    // Where it was at the previous frame's touch step (its down position in its first frame).
    [[nodiscard]] glm::vec2 LastScreenPosition() const { return lastScreenPosition; }

    // Unscaled seconds since it went down; 0 in its first frame.
    [[nodiscard]] float Age() const { return age; }
    // Went down this frame.
    [[nodiscard]] bool Down() const { return down; }
    // Lifted this frame; it is still listed (and updated) in this frame, gone in the next.
    [[nodiscard]] bool Up() const { return up; }
    // Lifted this frame as a tap: within the tap threshold and never dragged.
    [[nodiscard]] bool Tap() const { return tap; }
    // Held longer than the tap threshold.
    [[nodiscard]] bool Old() const;
    // Has been SwipeThreshold or farther (scaled) from where it went down.
    [[nodiscard]] bool Dragged() const { return dragged; }

    // Whether the UI was under it when it went down.
    [[nodiscard]] bool StartedOverGui() const { return startedOverGui; }
    // Whether a UI widget that blocks touches is under it now.
    [[nodiscard]] bool IsOverGui() const;

    // Movement since the previous frame, in pixels.
    [[nodiscard]] glm::vec2 GetScreenDelta() const { return screenPosition - lastScreenPosition; }
    // Movement since the previous frame in device-independent units (see Touch::ScreenScale),
    // the same for the same physical motion whatever the screen's density.
    [[nodiscard]] glm::vec2 GetScaledDelta() const;
    // Movement since it went down, in device-independent units.
    [[nodiscard]] glm::vec2 GetScaledSwipe() const;

    // The camera's ray through the finger's current position.
    [[nodiscard]] Ray GetRay(const Camera& camera) const;

private:
    friend class Touch;

    int index = 0;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 startScreenPosition{0.0f};
    glm::vec2 lastScreenPosition{0.0f};
    float age = 0.0f;
    bool down = false;
    bool up = false;
    bool tap = false;
    bool dragged = false;
    bool startedOverGui = false;
};
