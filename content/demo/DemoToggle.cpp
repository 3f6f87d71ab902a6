/*
 * A press or a call to Set changes isOn, and Apply passes it on at once to the target button, the
 * track and the label. Only the knob lags behind: Update slides it to its new end.
 */
#include "content/demo/DemoToggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

void DemoToggle::Start() {
    if (Button* own = GetComponent<Button>()) own->OnClick.Subscribe(this, &DemoToggle::Flip);
    // Placing the knob at its end first keeps it from sliding when the scene starts.
    knobPosition = isOn ? 1.0f : -1.0f;
    Apply();
}

void DemoToggle::Set(bool on) {
    isOn = on;
    Apply();
}

void DemoToggle::Apply() {
    if (Button* b = target.Get()) b->interactable = isOn;
    if (Image* t = track.Get()) t->color = isOn ? onColor : offColor;
    if (TextLabel* l = label.Get()) l->text = isOn ? "Switch: ON" : "Switch: OFF";
    if (Image* k = knob.Get()) k->offset.x = knobPosition * knobTravel;
}

void DemoToggle::Update() {
    const float wanted = isOn ? 1.0f : -1.0f;
    if (knobPosition == wanted) return;
    // The knob's path from -1 to 1 is 2 long: with 0.12 seconds and frames of 0.03 the step is
    // 0.5, so it takes four frames. Without a slide time it jumps in one.
    const float step = slideSeconds > 0.0f ? 2.0f * Time::DeltaTime() / slideSeconds : 2.0f;
    knobPosition =
        wanted > knobPosition ? std::min(wanted, knobPosition + step) : std::max(wanted, knobPosition - step);
    if (Image* k = knob.Get()) k->offset.x = knobPosition * knobTravel;
}
