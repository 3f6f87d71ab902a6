// Box2D's contact listener for one world. It never calls game code: it notes trigger overlaps
// beginning and ending (Box2D calls it from inside the step, and from body and fixture changes
// made outside it) and the world hands the notes out after the step. While muted, overlaps that
// end because a collider leaves the simulation are forgotten without an exit.
#pragma once
#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "engine/physics/TriggerEvent.h"

class ContactRecorder : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void SetMuted(bool value) { muted = value; }
    [[nodiscard]] std::vector<TriggerEvent> TakeEvents();
    [[nodiscard]] size_t PendingCount() const { return events.size(); }
    [[nodiscard]] size_t OverlapCount() const { return touching.size(); }
    void Clear();

private:
    // Trigger contacts that are touching, with who took part, so that every exit matches an
    // enter even if a fixture stops being a trigger meanwhile.
    std::unordered_map<const b2Contact*, TriggerEvent> touching;
    std::vector<TriggerEvent> events;
    bool muted = false;
};
