// A miner's floating panel: buy button while locked; upgrade button, level and experience bar
// once bought; a MAX button at the top level. Built from a template at start and kept in step
// with the worker's events and the wallet. Must start after FarmManager has initialised the
// worker (DigManager's start), since it reads the worker's restored state.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class Farmer;
class Image;
class TextLabel;
class Transform;
struct Template;

class FarmerUI : public Component {
public:
    const Template* farmerWorldCanvasTemplate = nullptr;
    Ref<Transform> farmerWorldCanvasSpawn;
    float rightSideOffsetZ = -0.106f;

    // The panel copy's parent; ore nodes anchor their floating texts to its first child.
    [[nodiscard]] Transform* worldCanvasSpawn() const { return farmerWorldCanvasSpawn.Get(); }

    void Start() override;

    void OnPlayerBalanceChanged();
    void OnFarmerLevelUp();
    void OnFarmerUpgrade();
    void OnFarmerUnlock();
    void UpdateUI();

    [[nodiscard]] Transform* MyFarmerCanvas() const { return myFarmerCanvas.Get(); }

private:
    void SetXPFill();

    Ref<Transform> myFarmerCanvas;
    Ref<Button> buyButton;
    Ref<Button> upgradeButton;
    Ref<Button> maxButton;
    Ref<Image> xpFillImage;
    Ref<TextLabel> currentLevelText;
    Ref<TextLabel> buyPriceText;
    Ref<TextLabel> upgradePriceText;
    Ref<Farmer> myFarmer;
};
