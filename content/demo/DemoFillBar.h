// Fills and empties an Image over and over (a progress bar at work) and names its share.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Image;
class TextLabel;

class DemoFillBar : public Component {
public:
    Ref<Image> fill;
    Ref<TextLabel> label;
    float period = 4.0f;  // seconds from empty to full and back

    void Update() override;

private:
    float time = 0.0f;
};
