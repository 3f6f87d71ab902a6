// What plays a haptic pulse on a device. Desktop, headless and test runs have none.
#pragma once
#include "engine/platform/Haptics.h"

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse(Haptics::Kind kind) = 0;
};
