// The mine's layers and digging: the ordered layer list, the deepest dug layer with its saved
// value, the dig price curve and the bands of layer data. Its start initialises the worker
// roster (FarmManager) before any layer is shown, so it must start before the worker panels.
// Expects in the scene when it starts: FarmManager, DigButton, the layers under the parent of
// collectSection.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"
#include "game/foundations/IncrementalEquation.h"

class DigLayer;
class FarmableLootableRange;
class Transform;
struct Template;

class DigManager : public Component {
public:
    using IncrementalEquation = Marrowfen::Tools::MoreMaths::IncrementalEquation;

    static constexpr int LAST_LAYER_INDEX = 9;
    static constexpr const char* LAST_DUG_LAYER_KEY = "LAST_DUG_LAYER";

    [[nodiscard]] static DigManager& Instance();

    Event<int> OnLayerDug;

    const Template* lootableWrapper = nullptr;
    int startingDugLayer = 0;
    const Template* digEffect = nullptr;
    glm::vec3 digEffectOffset{0.0f};
    IncrementalEquation digCostEquation;
    std::vector<const FarmableLootableRange*> worldDigLayerData;
    Ref<Transform> collectSection;

    void Start() override;

    // Its only caller, the dig button, has already spent the price.
    void DigDeeper();
    [[nodiscard]] BigAmount GetCurrentDigCost() const;

    [[nodiscard]] const std::vector<Ref<DigLayer>>& DigLayers() const { return digLayers; }
    [[nodiscard]] int LastDugLayer() const { return lastDugLayer; }
    [[nodiscard]] Transform* Underground() const { return underground.Get(); }
    [[nodiscard]] bool ReachedMax() const { return lastDugLayer == LAST_LAYER_INDEX; }
    // World y of the upper collect-section layer; 0 without layers.
    [[nodiscard]] float LastDugLayerPosY() const;
    [[nodiscard]] const std::vector<const FarmableLootableRange*>& GetWorldDigLayerData() const {
        return worldDigLayerData;
    }

private:
    void UpdateCollectPosition();
    void UpdateDigLayers();
    void UpdateDigButtonAtStart();

    Ref<Transform> underground;
    std::vector<Ref<DigLayer>> digLayers;
    int lastDugLayer = 1;
};
