// The HUD's goal line, "Unlocked : N/M": the diner's tables opened out of ten in a diner scene,
// otherwise the shop floors built out of three. Follows its event from the scene's start until it
// is disabled, and does not subscribe again when enabled again.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TextLabel;

class TaskDescription : public Component {
public:
    // Used only by UpdateText() in a scene without a diner.
    int curUpgrade = 1;

    void Start() override;
    void OnDisable() override;

    // From the diner's table count; subscribed to the diner's OnQueueUpdated.
    void UpdateText();
    // From the floor just built; subscribed to SurfaceManager's OnSurfaceBuilt.
    void UpdateText(int i);

    [[nodiscard]] TextLabel* Label() const;

private:
    Ref<TextLabel> myText;
    bool withDiner = false;
    bool subscribed = false;
};
