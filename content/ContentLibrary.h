// Every template and data asset the play scene is built from, made once from the design data
// and kept for the life of the process (pooled copies and scene fields point into it).
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "content/Design.h"
#include "engine/core/Template.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/loot/LootableData.h"
#include "game/workers/TemplateSlotPair.h"

class Material;

class ContentLibrary {
public:
    explicit ContentLibrary(const Design& design);
    // The library of a design, made on first use (the design must outlive it).
    static const ContentLibrary& For(const Design& design);

    const Design& design;

    struct BandAssets {
        Template oreModel;
        Template lootModel;
        Template hitEffect;
        Template collectEffect;
        LootableData data;
        FarmableLootableRange range;
    };
    std::deque<BandAssets> bands;  // deque: the templates' addresses must not move
    std::deque<Template> gearHead;
    std::deque<Template> gearHand;
    std::vector<TemplateSlotPair> gearTable;
    std::vector<std::shared_ptr<Material>> skins;

    Template lootWrapper;
    Template lootBurst;    // at the moment of collection
    Template lootedBurst;  // where a flight ends
    Template despawnPuff;
    Template levelUpEffect;
    Template digEffect;
    Template floatingText;
    Template workerPanel;

    // Above ground: each floor's reward data, the coins a register pays out (drawn through the
    // collector tube), the passer-by models and their bag.
    std::deque<LootableData> shopData;
    LootableData dinerShopData;  // the ground floor's in the diner, when the design has one
    Template payoutBurst;
    std::deque<Template> crowdModels;
    std::deque<Template> dinerModels;
    std::vector<std::shared_ptr<Material>> crowdColors;
    Template shoppingBag;

private:
    void BuildGear();
    void BuildBands();
    void BuildLoot();
    void BuildEffects();
    void BuildPanel();
    void BuildShops();
};
