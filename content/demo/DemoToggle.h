// A button that works as a switch: each press flips it, slides its knob across the track and
// makes the target button interactable only while it is on.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

class Button;
class Image;
class TextLabel;

class DemoToggle : public Component {
public:
    bool isOn = true;
    Ref<Button> target;
    Ref<Image> track;
    Ref<Image> knob;
    Ref<TextLabel> label;
    Color onColor = Color::Green();
    Color offColor = Color::Gray();
    float knobTravel = 60.0f;  // canvas units from the centre either way
    float slideSeconds = 0.12f;

    void Set(bool on);
    void Flip() { Set(!isOn); }

    void Start() override;
    void Update() override;

private:
    void Apply();
    float knobPosition = 1.0f;  // -1 off, 1 on
};
