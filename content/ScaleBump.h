// Swells a text label for a moment while its animator plays the "Bump" state: the combo
// counter's bump.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class TextLabel;

class ScaleBump : public Component {
public:
    float amount = 0.35f;

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Animator> animator;
    Ref<TextLabel> label;
    float baseSize = 0.0f;
};
