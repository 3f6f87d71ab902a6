// One band of dig layers: the ore and loot models, the hit effect and the money per hit shown
// there, and the band's loot values. A read-only data asset, owned by the content and shared by
// pointer; the dig manager lists the bands in order and a layer takes the first band whose
// layerRange.y (inclusive) reaches its index.
#pragma once
#include <glm/glm.hpp>

#include "game/foundations/BigAmount.h"

class LootableData;
struct Template;

class FarmableLootableRange {
public:
    // (x, y): only y, the highest layer index of the band, takes part in the lookup.
    glm::ivec2 layerRange{0, 0};
    // The loot piece's visual model, placed as the piece's first child.
    const Template* lootableTemplate = nullptr;
    // The ore node's visual model, placed under each ore node of a dug layer.
    const Template* farmableTemplate = nullptr;
    // Effect played where an ore node of this band is hit.
    const Template* lootableVFX = nullptr;
    // Loot values of the pieces thrown out by this band's ore nodes.
    const LootableData* data = nullptr;
    // Money paid by one hit on an ore node of this band.
    double currencyOnFarmD = 0.0;

    [[nodiscard]] BigAmount currencyOnFarm() const { return BigAmount(currencyOnFarmD); }
};
