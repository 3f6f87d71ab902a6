// Makes its object's widget (and everything drawn under it) pressable. A press is a finger
// that goes down on the button and is lifted while still on it; OnClick is raised then. While
// held the button shrinks and darkens a little; when not interactable it is greyed and lets
// presses through to whatever lies behind it. Let go, it springs back past its size and settles;
// clicked, it also pops (swells and settles), so a purchase is felt at once.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"

class Button : public Component {
public:
    bool interactable = true;
    Event<> OnClick;

    // Feedback while a finger holds the button and is over it.
    float pressedScale = 0.94f;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    // The spring back after a press and the pop of a click, in unscaled seconds.
    float springSeconds = 0.3f;
    float popSeconds = 0.25f;
    float popAmount = 0.1f;
    // Tint of a button that is not interactable (after the colours are turned grey).
    Color disabledTint{0.75f, 0.75f, 0.75f, 1.0f};

    // A finger that went down on it is still down and on it.
    [[nodiscard]] bool IsPressed() const { return pressed; }
    // Raises OnClick as a press would: only while interactable, active and enabled; pops.
    void Click();
    // The scale it is drawn at now: pressedScale while held, then the spring and the pop.
    [[nodiscard]] float DisplayScale() const;

    void OnDisable() override;

private:
    friend class UiSystem;
    void SetPressed(bool down);

    bool pressed = false;
    double releasedAt = -1e9;
    double poppedAt = -1e9;
};
