/*
 * Start subscribes to the button and fills the label, so it shows 0 before any press; each press
 * then counts and rewrites it.
 */
#include "content/demo/DemoPressCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

void DemoPressCounter::Start() {
    if (Button* b = GetComponent<Button>()) b->OnClick.Subscribe(this, &DemoPressCounter::Pressed);
    Show();
}

void DemoPressCounter::Pressed() {
    ++count;
    Show();
}

void DemoPressCounter::Show() {
    if (TextLabel* l = label.Get()) l->text = "Pressed: " + std::to_string(count);
}
