/*
 * Turns Box2D contact callbacks into trigger events: BeginContact stores the event under its
 * contact as well as queueing it, so EndContact can send the same participants out again as an
 * exit without reading the fixtures.
 */
#include "engine/physics/ContactRecorder.h"

#include "engine/physics/Collider.h"

namespace {
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    // When both fixtures are sensors no swap happens, and the pair gives one event with fixture A
    // as the trigger.
    if (!a->IsSensor()) std::swap(a, b);
    Collider* trigger = ColliderOf(a);
    Collider* other = ColliderOf(b);
    TriggerEvent e{trigger, other, trigger->simulation, other->simulation, true};
    touching[contact] = e;
    events.push_back(e);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    auto it = touching.find(contact);
    if (it == touching.end()) return;
    TriggerEvent e = it->second;
    touching.erase(it);
    if (muted) return;
    e.enter = false;
    events.push_back(e);
}

std::vector<TriggerEvent> ContactRecorder::TakeEvents() {
    std::vector<TriggerEvent> out;
    out.swap(events);
    return out;
}

void ContactRecorder::Clear() {
    touching.clear();
    events.clear();
}
