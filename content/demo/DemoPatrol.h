// Sends its object's NavAgent back and forth between two points, pausing at each, and turns
// and bobs the agent's body to match its walk (the agent's own rotation stays off: turning
// about y would show the flat figure edge-on).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class NavAgent;
class Transform;

class DemoPatrol : public Component {
public:
    glm::vec3 pointA{-2.0f, 0.0f, 0.0f};
    glm::vec3 pointB{2.0f, 0.0f, 0.0f};
    float pause = 0.5f;   // seconds at each end
    Ref<Transform> body;  // faces the way it walks, bobs while it does
    float bobHeight = 0.05f;

    // The point it walks to now (or waits at).
    [[nodiscard]] glm::vec3 Goal() const { return towardsB ? pointB : pointA; }
    [[nodiscard]] int Arrivals() const { return arrivals; }

    void Start() override;
    void Update() override;

private:
    Ref<NavAgent> agent;
    bool towardsB = true;
    float waited = 0.0f;
    float stride = 0.0f;
    int arrivals = 0;
    bool waiting = false;
};
