// Frame time for the whole game. The engine advances it once per frame; everything else reads.
#pragma once
#include <cstdint>

class Time {
public:
    // Scaled and clamped duration of this frame.
    [[nodiscard]] static float DeltaTime() { return deltaTime; }
    // DeltaTime smoothed over recent frames.
    [[nodiscard]] static float SmoothDeltaTime() { return smoothDeltaTime; }
    // Real duration of this frame, neither scaled nor clamped.
    [[nodiscard]] static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    // Scaled time since the game started.
    [[nodiscard]] static double TimeSinceStart() { return time; }
    [[nodiscard]] static double UnscaledTime() { return unscaledTime; }
    [[nodiscard]] static uint64_t FrameCount() { return frameCount; }
    [[nodiscard]] static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    [[nodiscard]] static float FixedDeltaTime() { return fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime = dt; }
    // The longest frame the game simulates; longer frames are cut to it.
    [[nodiscard]] static float MaximumDeltaTime() { return maximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt) { maximumDeltaTime = dt; }

    // Called by the engine at the start of each frame.
    static void Advance(float realDeltaTime);
    // Back to the state of a fresh start (tests, new runs).
    static void Reset();

private:
    static inline float deltaTime = 0.0f;
    static inline float smoothDeltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline uint64_t frameCount = 0;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 1.0f / 60.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
};
