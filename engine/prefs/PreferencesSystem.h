// Commits the preferences at the end of every frame (after deferred destruction and the pool's
// timed returns), so every key set during a frame lands in one transaction.
#pragma once
#include "engine/core/EngineSystem.h"

class PreferencesSystem final : public EngineSystem {
public:
    PreferencesSystem() { order = 500; }
    void FrameEnd(Scene& scene) override;
};
