// Which anchor of a miner's model one gear entry dresses. Stored as a 32-bit int by the content.
#pragma once
#include <cstdint>

enum class GearSlot : std::int32_t { Head = 0, Hand = 1, Both = 2 };
