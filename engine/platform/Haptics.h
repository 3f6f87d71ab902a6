// Haptic feedback pulses. Every pulse is counted by kind before it goes to the backend, so tests
// and bots can check the feedback; by default there is no backend and counting is all that
// happens.
#pragma once
#include <cstddef>

class HapticsBackend;

class Haptics {
public:
    enum class Kind { SoftImpact, Success };
    static constexpr size_t KIND_COUNT = 2;

    static void SoftImpact() { Play(Kind::SoftImpact); }
    static void Success() { Play(Kind::Success); }
    static void Play(Kind kind);

    [[nodiscard]] static int Count(Kind kind);
    static void ResetCounts();

    // The player's switch: while off, pulses are still counted but none reaches the backend.
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool Enabled();

    // Not owned; nullptr goes back to counting only.
    static void SetBackend(HapticsBackend* backend);
    [[nodiscard]] static HapticsBackend* Backend();
};
