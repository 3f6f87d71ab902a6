// Haptic pulses on the browser's vibration motor (navigator.vibrate), where the browser has one;
// elsewhere (desktop browsers, iOS) a pulse does nothing.
//
// Implements: HapticsBackend::Pulse.
#pragma once
#include "engine/platform/HapticsBackend.h"

class VibrateHaptics final : public HapticsBackend {
public:
    // Pulse lengths in milliseconds: a soft tick, and a short double buzz for a success.
    static constexpr int SOFT_IMPACT_MS = 12;
    static constexpr int SUCCESS_MS = 30;
    static constexpr int SUCCESS_GAP_MS = 60;

    void Pulse(Haptics::Kind kind) override;
    // Pulses the browser accepted (false where there is no vibration).
    [[nodiscard]] int Played() const { return played; }

private:
    int played = 0;
};
