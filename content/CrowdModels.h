// The people of the street, one template per design model, in two kinds: passers-by of the
// street crowd (their animator has the triggers "Walk", "Idle" and "Buy"; they carry a shopping
// bag, hidden until they have bought, whose parts hang under its first child) and diner
// customers (booleans "IsWalking" and "IsBuying"; an eating bar over the head on a world-space
// canvas). Both are the same shape-drawn figures; the torso is the first renderer, the one the
// crowd or the diner colours.
#pragma once
#include <deque>

#include "content/Design.h"
#include "engine/core/Template.h"

class CrowdModels {
public:
    // One template per entry of design.crowd.models, in order; a deque keeps their addresses.
    static std::deque<Template> Build(const Design& design);
    // The same people as diner customers.
    static std::deque<Template> BuildDiners(const Design& design);
    // A loose bag as the crowd manager hands it out; nothing in the game takes it.
    static Template Bag();
};
