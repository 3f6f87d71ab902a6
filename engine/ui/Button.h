// Makes its object's widget (and everything drawn under it) pressable. A press is a finger
// that goes down on the button and is lifted while still on it; OnClick is raised then. While
// held the button shrinks and darkens a little; when not interactable it is greyed and lets
// presses through to whatever lies behind it.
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
    // Tint of a button that is not interactable (after the colours are turned grey).
    Color disabledTint{0.75f, 0.75f, 0.75f, 1.0f};

    // A finger that went down on it is still down and on it.
    [[nodiscard]] bool IsPressed() const { return pressed; }
    // Raises OnClick as a press would: only while interactable, active and enabled.
    void Click();

    void OnDisable() override { pressed = false; }

private:
    friend class UiSystem;
    bool pressed = false;
};
