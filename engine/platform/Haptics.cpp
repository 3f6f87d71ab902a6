/*
 * Static calls share process-wide counts, a switch and a backend pointer; a pulse goes on to the
 * backend when one is set and the switch is on.
 */
#include "engine/platform/Haptics.h"

#include <array>

#include "engine/platform/HapticsBackend.h"

namespace {
std::array<int, Haptics::KIND_COUNT> counts{};
HapticsBackend* backend = nullptr;
bool enabled = true;
}  // namespace

void Haptics::Play(Kind kind) {
    // The kind's value is the index, so KIND_COUNT must cover every enumerator.
    ++counts[static_cast<size_t>(kind)];
    if (backend && enabled) backend->Pulse(kind);
}

int Haptics::Count(Kind kind) { return counts[static_cast<size_t>(kind)]; }

void Haptics::ResetCounts() { counts.fill(0); }

void Haptics::SetEnabled(bool on) { enabled = on; }

bool Haptics::Enabled() { return enabled; }

void Haptics::SetBackend(HapticsBackend* b) { backend = b; }

HapticsBackend* Haptics::Backend() { return backend; }
