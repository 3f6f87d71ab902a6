/*
 * Update alternates between walking, until the agent is within its stopping distance, and waiting
 * out the pause before it flips the goal. The body is posed in both phases from the agent's
 * velocity.
 */
#include "content/demo/DemoPatrol.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"

void DemoPatrol::Start() {
    agent = GetComponent<NavAgent>();
    if (NavAgent* a = agent.Get()) {
        a->updateRotation = false;
        a->SetDestination(Goal());
    }
}

void DemoPatrol::Update() {
    NavAgent* a = agent.Get();
    if (!a) return;
    const float dt = Time::DeltaTime();
    if (waiting) {
        waited += dt;
        if (waited >= pause) {
            waiting = false;
            towardsB = !towardsB;
            a->SetDestination(Goal());
        }
    } else if (a->RemainingDistance() <= a->stoppingDistance + 1e-3f) {
        waiting = true;
        waited = 0.0f;
        ++arrivals;
    }
    Transform* b = body.Get();
    if (!b) return;
    const glm::vec3 v = a->GetVelocity();
    const float speed = glm::length(glm::vec2(v.x, v.z));
    stride += speed * dt * 9.0f;
    // The sign follows the x order of the two points, not the velocity, so the figure keeps its
    // side while it waits and turns when the goal flips.
    const float facing = (towardsB ? pointB.x >= pointA.x : pointA.x > pointB.x) ? 1.0f : -1.0f;
    b->SetLocalScale({facing, 1.0f, 1.0f});
    // The absolute sine makes every half wave a hop, and the speed factor brings a standing body
    // down to 0.
    b->SetLocalPosition({0.0f, std::fabs(std::sin(stride)) * bobHeight * std::min(1.0f, speed), 0.0f});
}
