#include "engine/platform/Haptics.h"

#include <array>

#include "engine/platform/HapticsBackend.h"

namespace {
std::array<int, Haptics::KIND_COUNT> counts{};
HapticsBackend* backend = nullptr;
}  // namespace

void Haptics::Play(Kind kind) {
    ++counts[static_cast<size_t>(kind)];
    if (backend) backend->Pulse(kind);
}

int Haptics::Count(Kind kind) { return counts[static_cast<size_t>(kind)]; }

void Haptics::ResetCounts() { counts.fill(0); }

void Haptics::SetBackend(HapticsBackend* b) { backend = b; }

HapticsBackend* Haptics::Backend() { return backend; }
