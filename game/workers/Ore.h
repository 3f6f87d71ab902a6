// An ore node of the mine: every hit plays an effect, pays its band's money per hit and floats
// the amount above the miner's panel; every completion throws out one pooled loot piece.
// Expects at its start: DigManager (bands, wrapper) with layerSet already set by its dig layer,
// and a FarmerUI on this object or an ancestor.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"
#include "game/workers/Farmable.h"

class Animator;
class FarmerUI;
class LootableData;
struct Template;

class Ore : public Farmable {
public:
    // Scale of a loot piece's object; the tray gives the pieces it puts back the same.
    static constexpr float LOOT_PIECE_SCALE = 1.25f;

    // Band index into DigManager::worldDigLayerData and owning dig layer; both set by DigLayer.
    int layerSet = 0;
    int layerOwner = 0;
    // Where hits land: x along the node's right axis, y along its up axis.
    glm::vec2 offset{0.0f, 0.0f};

    void Start() override;

    [[nodiscard]] BigAmount MoneyPerHit() const { return moneyPerHit; }

private:
    void OnOreHit();
    void OnOreFarmed();
    [[nodiscard]] glm::vec3 PointAt(float heightFactor) const;

    BigAmount moneyPerHit;
    const Template* vfxHitParticle = nullptr;
    const Template* lootableTemplate = nullptr;
    const Template* lootableWrapper = nullptr;
    const LootableData* lootData = nullptr;  // the band's loot values, handed to each piece
    Ref<Animator> anim;
    Ref<FarmerUI> ownerFarmerUi;
};
