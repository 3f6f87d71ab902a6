// Counts the strikes of the figure's swing clip, from the animator's clip event, shows the
// count and makes the struck rock jolt and flash.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class CircleRenderer;
class TextRenderer;
class Transform;

class DemoStrikeCounter : public Component {
public:
    Ref<Animator> animator;
    Ref<TextRenderer> label;
    Ref<Transform> rock;
    Ref<CircleRenderer> flash;  // a ring that widens and fades at each strike
    float jolt = 0.18f;         // share of the rock's scale
    float settleSeconds = 0.25f;

    [[nodiscard]] int Count() const { return count; }

    void Start() override;
    void Update() override;

private:
    void Strike();
    void Show();
    int count = 0;
    float sinceStrike = 1e6f;
};
