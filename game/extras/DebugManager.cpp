// Logs the time since start at every dig, for pacing checks in play sessions.
#include "game/extras/DebugManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/world/DigManager.h"

namespace {
// The shortest text that reads back as the same float ("12.5", "0.1", "3.3333333").
std::string FloatText(float value) {
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}
}  // namespace

void DebugManager::Start() {
    DigManager& manager = DigManager::Instance();
    digManager = &manager;
    manager.OnLayerDug.Subscribe(this, &DebugManager::DebugTime);
}

void DebugManager::OnDestroy() {
    if (DigManager* manager = digManager.Get())
        manager->OnLayerDug.Unsubscribe(this, &DebugManager::DebugTime);
}

void DebugManager::DebugTime(int /*y*/) { Log::Info(FloatText(static_cast<float>(Time::TimeSinceStart()))); }
