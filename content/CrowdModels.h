// The street crowd's passer-by templates, one per design model: a shape-drawn figure with its
// navigation agent, its animator ("Walk", "Idle" and "Buy"), its visit logic and the shopping
// bag it carries once it has bought. The torso is the figure's first renderer, the one the crowd
// colours; the bag's parts hang under the bag's first child.
#pragma once
#include <deque>

#include "content/Design.h"
#include "engine/core/Template.h"

class CrowdModels {
public:
    // One template per entry of design.crowd.models, in order; a deque keeps their addresses.
    static std::deque<Template> Build(const Design& design);
    // A loose bag as the crowd manager hands it out; nothing in the game takes it.
    static Template Bag();
};
