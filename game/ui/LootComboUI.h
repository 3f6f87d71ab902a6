// The HUD's loot combo counter: "+" and the money of the loot pieces collected lately. Each
// piece bumps the label and keeps the combo open for comboBuffer more seconds; a combo whose
// time runs out (or whose amount is zero) is added to the balance counter and the label is
// cleared. Expects MoneyUI in the scene, and an Animator with a "bump" trigger on its own
// object (without one it simply does not bump).
//
// Flying loot pieces end at the counter, but the counter lives on a screen overlay canvas
// whose transforms are in canvas units, not world units. WorldAnchor() is therefore a separate
// root object (made at Awake, destroyed with the counter) that is kept at the world point
// under the centre of the comboMoney label: the main camera's ScreenToWorld of that screen
// point, at the depth where the point lies on the world plane z = anchorWorldZ. It is placed
// at Start and again every Update and LateUpdate, so code that caches the transform and reads
// its world position each frame follows the camera. Without a camera or label it stays put.
// Frame routines run between Update and LateUpdate: for the anchor to be exact within them
// even in a frame where the camera scrolls, this component should update after whatever
// moves the camera (ExecutionOrder); otherwise it lags that frame's scroll until LateUpdate.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"

class Animator;
class GameObject;
class TextLabel;
class Transform;

class LootComboUI : public Component {
public:
    // The scene's combo counter; throws "LootComboUI is missing!" when there is none.
    [[nodiscard]] static LootComboUI& Instance();

    LootComboUI();

    Ref<TextLabel> comboMoney;
    // Seconds a combo stays open after its last addition.
    float comboBuffer = 2.0f;
    // The world plane (z) the anchor is placed on: where the loot pieces fly.
    float anchorWorldZ = 0.0f;

    [[nodiscard]] BigAmount DisplayedMoney() const { return displayedMoney; }
    // Seconds before the open combo closes; runs below zero as well.
    [[nodiscard]] float ComboTimer() const { return comboTimer; }

    // The world-space stand-in for the counter's rectangle: its world position is the world
    // point under the combo label on screen (see the top of this file). Never null once the
    // counter is awake.
    [[nodiscard]] Transform* WorldAnchor() const;
    // Moves the anchor under the label now.
    void PlaceWorldAnchor();

    // Adds a collected piece's money and keeps the combo open for comboBuffer seconds.
    void AddValue(BigAmount valueToAdd);
    // Empties the combo (shows "+" and zero, and bumps); the timer is left alone.
    void ResetDisplayedBalance();
    // Rewrites the label ("+" and the amount, "F1") and restarts the bump.
    void UpdateDisplayedBalance();

    void Awake() override;
    void Start() override;
    // The countdown; a closed combo is added to the balance counter every frame (zero, mostly).
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float comboTimer = 0.0f;
    BigAmount displayedMoney;
    Ref<Animator> anim;
    std::int32_t bump = 0;
    Ref<GameObject> anchor;
};
