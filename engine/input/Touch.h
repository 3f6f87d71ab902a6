// The touch screen: fingers and their events, screen metrics, and the one door through which
// the window backend, tests and bots all feed pointer input.
//
// Input fed between two frames is queued and applied in order at the next frame's touch step
// (step 4). Each frame the events then go out in phases: finger down for the fingers new this
// frame, finger update for every finger (the lifted ones too), finger tap for lifted taps,
// finger up for lifted fingers. A press and release fed between two frames therefore yields
// down, update, tap, up in one frame. A finger pressed again after being lifted in the same
// batch ends its first touch this frame; the rest of the batch waits for the next frame.
//
// Scaled units: one unit is a point of a 160 dpi screen (REFERENCE_DPI), the "dp" of phones.
// When the platform gives no dpi, the screen is taken to be REFERENCE_SHORT_SIDE units across
// its short side, which is what a phone is: a 540x960 window and a 1080x1920 one both become
// 360 x 640 units.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Finger.h"

struct PointerEvent;
class TouchGuiHook;

class Touch {
public:
    static constexpr float REFERENCE_DPI = 160.0f;
    static constexpr float REFERENCE_SHORT_SIDE = 360.0f;
    static constexpr float DEFAULT_TAP_THRESHOLD = 0.2f;     // seconds
    static constexpr float DEFAULT_SWIPE_THRESHOLD = 20.0f;  // scaled units, about 3 mm

    // Listeners bound to a component are skipped once it is destroyed.
    static inline Event<Finger&> OnFingerDown;
    static inline Event<Finger&> OnFingerUpdate;
    static inline Event<Finger&> OnFingerTap;
    static inline Event<Finger&> OnFingerUp;
    // A mouse wheel turned, in notches (positive away from the user, the way to scroll up),
    // summed over the input fed since the last touch step; raised after the finger events.
    static inline Event<float> OnWheel;

    // A finger lifted within this many seconds (and never dragged) is a tap; one held longer is Old.
    [[nodiscard]] static float TapThreshold();
    static void SetTapThreshold(float seconds);
    // A finger that gets this far (scaled units) from where it went down is dragged: no tap.
    [[nodiscard]] static float SwipeThreshold();
    static void SetSwipeThreshold(float scaledUnits);

    // The finger fingerId is on the screen at position (pixels, origin top-left, y down) when
    // down, or has been lifted there. Down for a finger already on the screen is a move.
    static void Inject(int fingerId, glm::vec2 position, bool down);
    static void Inject(int fingerId, float x, float y, bool down) { Inject(fingerId, {x, y}, down); }
    // A window event in points, converted with the screen's pixels per point. A move of a
    // finger that is not down (a hovering mouse) is ignored.
    static void Feed(const PointerEvent& event);
    // Wheel notches, applied at the next touch step.
    static void FeedWheel(float notches);

    // Screen size in pixels, pixels per window point, and the density when the platform
    // knows it (0 derives it from the size).
    static void SetScreen(glm::vec2 pixelSize, float pixelsPerPoint = 1.0f, float dpi = 0.0f);
    [[nodiscard]] static glm::vec2 ScreenSize();
    [[nodiscard]] static float PixelsPerPoint();
    // The density given to SetScreen; 0 when it is derived from the size.
    [[nodiscard]] static float Dpi();
    // Pixels per scaled unit.
    [[nodiscard]] static float ScreenScale();

    // The fingers of this frame, in the order they went down; lifted ones stay listed (with
    // Up()) until the next touch step.
    [[nodiscard]] static const std::vector<Finger*>& Fingers();
    // The listed finger with this id, or nullptr.
    [[nodiscard]] static Finger* FindFinger(int fingerId);

    // The UI's hook (not owned); nullptr removes it. Without one, nothing is over the GUI.
    static void SetGuiHook(TouchGuiHook* hook);
    [[nodiscard]] static TouchGuiHook* GuiHook();
    [[nodiscard]] static bool IsOverGui(glm::vec2 screenPosition);

    // The frame's touch step: ages the fingers by dt (unscaled seconds), applies the queued
    // input and raises the events. Called by TouchSystem.
    static void Process(float dt);

    // Drops every finger, the queue and the listeners, and restores the default settings and
    // screen (540 x 960). The GUI hook stays: it belongs to whoever installed it.
    static void Reset();
};
