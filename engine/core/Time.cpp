/*
 * Advances and resets the game-wide frame clock that Time's accessors read.
 */
#include "engine/core/Time.h"

#include <algorithm>

void Time::Advance(float realDeltaTime) {
    unscaledDeltaTime = std::max(0.0f, realDeltaTime);
    // With the default maximum and timeScale 0.5, a real frame of 1 s is cut to 1/3 s and gives
    // deltaTime 1/6, while unscaledTime gains the full second.
    float clamped = std::min(unscaledDeltaTime, maximumDeltaTime);
    deltaTime = clamped * timeScale;
    // An exponential average: steady under a fixed step, damped under jitter.
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = smoothDeltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = 0.0;
    frameCount = 0;
    timeScale = 1.0f;
    fixedDeltaTime = 1.0f / 60.0f;
    maximumDeltaTime = 1.0f / 3.0f;
}
