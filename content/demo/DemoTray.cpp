/*
 * Trigger events add balls to the list and take them off, and Update drops those that vanished
 * without an exit. The label follows the length of the list, while the enter and exit totals count
 * events.
 */
#include "content/demo/DemoTray.h"

#include <algorithm>
#include <string>

#include "content/demo/DemoBall.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextRenderer.h"

void DemoTray::OnTriggerEnter(Collider& other) {
    DemoBall* ball = other.GetComponent<DemoBall>();
    if (!ball) return;
    ++enters;
    ball->SetInTray(true);
    // A ball reported again while still listed raises enters but is held once, so Count stays a
    // number of balls.
    if (std::find(inside.begin(), inside.end(), ball) == inside.end()) inside.push_back(ball);
}

void DemoTray::OnTriggerExit(Collider& other) {
    DemoBall* ball = other.GetComponent<DemoBall>();
    if (!ball) return;
    ++exits;
    ball->SetInTray(false);
    std::erase_if(inside, [ball](const Ref<DemoBall>& r) { return r.Get() == ball; });
}

void DemoTray::Update() {
    // Collected balls leave the simulation without an exit.
    std::erase_if(inside, [](const Ref<DemoBall>& r) {
        DemoBall* b = r.Get();
        return !b || b->IsCollected() || !b->GetGameObject()->ActiveInHierarchy();
    });
    Show();
}

void DemoTray::Show() {
    // The text is rebuilt only when the count changes; shown starts at -1 so that the first call
    // writes even a 0.
    if (Count() == shown) return;
    shown = Count();
    if (TextRenderer* l = label.Get()) l->text = "in the tray: " + std::to_string(shown);
}
