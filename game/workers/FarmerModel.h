// A miner's visual: reports each pick strike of its dig animation, holds the head and hand
// anchors with the per-level gear table, and wears the skin the roster hands out.
// The strike is the dig clip's "AnimEvent_OnRockHit" event, which the scene binds to
// AnimEvent_OnRockHit on the model's Animator.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/workers/TemplateSlotPair.h"

class Material;
class Renderer;

class FarmerModel : public Component {
public:
    Event<> OnRockHit;

    Ref<GameObject> headTransform;
    Ref<GameObject> handTransform;
    // Entry i is the gear of level i + 1.
    std::vector<TemplateSlotPair> gearPerLevel;

    // Finds the body renderer and gives it the skin.
    void Init(std::shared_ptr<Material> mat);
    // Throws std::out_of_range naming the index when the table is too short.
    [[nodiscard]] TemplateSlotPair GetPairAtIndex(int index) const;
    // Bound to the dig clip's strike event.
    void AnimEvent_OnRockHit();

private:
    // The body renderer, the model's skinned mesh: the first Renderer on this object, else the
    // first among its descendants, inactive ones included. The gear anchors hang below it, so
    // the body must come first in hierarchy order.
    Ref<Renderer> smr;
};
