/*
 * Keeps one process-wide flag so the start-up message is logged once, until Reset clears it.
 */
#include "engine/platform/Analytics.h"

#include "engine/platform/Log.h"

namespace {
bool initialized = false;
}

void Analytics::Initialize() {
    if (initialized) return;
    initialized = true;
    Log::Info("analytics initialised (local only)");
}

bool Analytics::IsInitialized() { return initialized; }

void Analytics::Reset() { initialized = false; }
