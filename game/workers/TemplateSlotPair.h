// One entry of a miner's gear table: the pieces a level adds, and which of them it puts on.
#pragma once
#include "game/workers/GearSlot.h"

struct Template;

struct TemplateSlotPair {
    const Template* headGearUpgrade = nullptr;
    const Template* handPickUpgrade = nullptr;
    GearSlot gearSlot = GearSlot::Head;
};
