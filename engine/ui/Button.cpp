/*
 * Turns presses and clicks into a brief change of scale: SetPressed and Click store timestamps,
 * and DisplayScale works out the swing from them on each call, so no per-frame update is needed.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/core/Time.h"

namespace {
constexpr float PI = 3.14159265f;
}

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    poppedAt = Time::UnscaledTime();
    OnClick.Raise();
}

void Button::SetPressed(bool down) {
    if (pressed && !down) releasedAt = Time::UnscaledTime();
    pressed = down;
}

void Button::OnDisable() {
    pressed = false;
    // Far enough in the past that neither animation is running when the button is enabled again.
    releasedAt = poppedAt = -1e9;
}

float Button::DisplayScale() const {
    if (pressed) return pressedScale;
    const double now = Time::UnscaledTime();
    float scale = 1.0f;
    // A damped swing from the pressed size: it passes its own size once and settles.
    if (const float t = static_cast<float>(now - releasedAt);
        springSeconds > 0 && t >= 0 && t < springSeconds) {
        const float u = t / springSeconds;
        // At u = 0 the full 0.06 is taken off, matching the held 0.94; 1 - u brings the swing to
        // exactly zero at the end, so the scale does not jump.
        scale -= (1.0f - pressedScale) * std::exp(-4.0f * u) * std::cos(2.5f * PI * u) * (1.0f - u);
    }
    if (const float t = static_cast<float>(now - poppedAt); popSeconds > 0 && t >= 0 && t < popSeconds) {
        const float u = t / popSeconds;
        scale += popAmount * std::sin(PI * u) * (1.0f - u);
    }
    return scale;
}
