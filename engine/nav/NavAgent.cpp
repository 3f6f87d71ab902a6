// Straight-line steering on the floor plane with bounded acceleration and braking.
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
glm::vec2 Floor(glm::vec3 v) { return {v.x, v.z}; }
constexpr float PI = 3.14159265358979f;
}  // namespace

bool NavAgent::SetDestination(glm::vec3 target) {
    destination = target;
    hasPath = true;
    return true;
}

void NavAgent::ResetPath() {
    hasPath = false;
    velocity = glm::vec3(0.0f);
}

float NavAgent::RemainingDistance() const {
    return hasPath ? glm::length(Floor(destination) - Floor(nextPosition)) : 0.0f;
}

void NavAgent::SetStopped(bool value) {
    stopped = value;
    if (stopped) velocity = glm::vec3(0.0f);
}

void NavAgent::Warp(glm::vec3 position) {
    nextPosition = position;
    velocity = glm::vec3(0.0f);
    if (updatePosition) GetTransform()->SetPosition(position);
}

void NavAgent::SetUpdatePosition(bool value) {
    if (value && !updatePosition) GetTransform()->SetPosition(nextPosition);
    updatePosition = value;
}

void NavAgent::OnEnable() {
    nextPosition = GetTransform()->GetPosition();
    velocity = glm::vec3(0.0f);
}

void NavAgent::Update() { Advance(Time::DeltaTime()); }

void NavAgent::Advance(float dt) {
    Transform* t = GetTransform();
    if (updatePosition) nextPosition = t->GetPosition();
    if (!hasPath || stopped || !(dt > 0.0f)) return;

    const glm::vec2 pos = Floor(nextPosition);
    const glm::vec2 toGoal = Floor(destination) - pos;
    const float dist = glm::length(toGoal);
    const float toStop = dist - std::max(stoppingDistance, 0.0f);
    glm::vec2 vel = Floor(velocity);
    glm::vec2 next = pos;

    if (toStop <= 0.0f) {
        vel = glm::vec2(0.0f);
    } else {
        const glm::vec2 dir = toGoal / dist;
        float wanted = std::max(speed, 0.0f);
        if (autoBraking && acceleration > 0.0f)
            wanted = std::min(wanted, std::sqrt(2.0f * acceleration * toStop));
        const glm::vec2 change = dir * wanted - vel;
        const float maxChange = acceleration * dt;
        const float changeLength = glm::length(change);
        vel += acceleration > 0.0f && changeLength > maxChange ? change * (maxChange / changeLength) : change;
        const glm::vec2 step = vel * dt;
        if (glm::length(step) >= toStop) {
            next = pos + dir * toStop;  // arrives at the stopping point, at rest
            vel = glm::vec2(0.0f);
        } else {
            next = pos + step;
        }
    }

    velocity = glm::vec3(vel.x, 0.0f, vel.y);
    nextPosition = glm::vec3(next.x, nextPosition.y, next.y);
    if (updatePosition) t->SetPosition(nextPosition);
    if (updateRotation) Turn(dt);
}

void NavAgent::Turn(float dt) {
    const glm::vec2 vel = Floor(velocity);
    if (glm::length(vel) < 1e-4f) return;
    Transform* t = GetTransform();
    const glm::vec3 forward = t->Forward();
    const float current = std::atan2(forward.x, forward.z);
    const float target = std::atan2(vel.x, vel.y);
    float delta = std::remainder(target - current, 2.0f * PI);
    const float maxTurn = glm::radians(std::max(angularSpeed, 0.0f)) * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    t->SetRotation(glm::angleAxis(current + delta, glm::vec3(0.0f, 1.0f, 0.0f)));
}
