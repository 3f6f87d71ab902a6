// One layer of the mine: its earth cover and its two worker sides. DigManager puts each layer
// in one of three states (dug, open without sides, covered) at start and after every dig.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DigLayer : public Component {
public:
    Ref<GameObject> digSection;
    Ref<GameObject> leftSide;
    Ref<GameObject> rightSide;
    // Designer bookkeeping; nothing reads it.
    Ref<GameObject> pooledObjects;

    [[nodiscard]] int ThisLayerIndex() const { return thisLayerIndex; }
    void SetThisLayerIndex(int value) { thisLayerIndex = value; }

    // Open with its sides shown by unlock state; bands its ore nodes and, the first time in a
    // run, places their models.
    void Dig(int layerIndex);
    // Open, both sides hidden (layer 0 and the collect section's two layers).
    void DigNoSides();
    // Under earth.
    void Cover();
    void UnlockSide(bool isRight);

    [[nodiscard]] bool HasPlacedModels() const { return modelsPlaced; }

private:
    int thisLayerIndex = 0;
    bool modelsPlaced = false;
};
