// Loot values of one band of dig layers: what a collected loot piece pays and grants, and the
// effect shown where it is collected. A read-only data asset, owned by the content and shared
// by pointer; shopkeepers also read their level-dependent reward from it.
#pragma once
#include "game/foundations/BigAmount.h"
#include "game/foundations/IncrementalEquation.h"

struct Template;

class LootableData {
public:
    // Reward as a level curve, read by shopkeepers through GetReward(level).
    Marrowfen::Tools::MoreMaths::IncrementalEquation rewardEquation;
    // Part of the asset format; nothing reads it.
    BigAmount reward;
    // Money value of one collected loot piece.
    double rewardD = 0.0;
    // Effect shown at the spot where a loot piece is collected.
    const Template* collectibleVFX = nullptr;
    // Experience granted for one collected loot piece.
    int xpToGive = 0;

    // What a collected piece pays: rewardD as an amount. Independent of rewardEquation.
    [[nodiscard]] BigAmount GetReward() const { return BigAmount(rewardD); }
    // The curve's amount at level. Independent of rewardD.
    [[nodiscard]] BigAmount GetReward(int level) const {
        return rewardEquation.GetBigAmountValueAtLevel(level);
    }
    [[nodiscard]] int GetXP() const { return xpToGive; }
    [[nodiscard]] const Template* GetCollectibleVFX() const { return collectibleVFX; }
};
