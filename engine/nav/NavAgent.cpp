// Straight-line steering on the floor plane, and route following over a NavArea, both with
// bounded acceleration and braking.
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavArea.h"

namespace {
// The result's y holds the world z, which matters wherever its parts are read separately.
glm::vec2 Floor(glm::vec3 v) { return {v.x, v.z}; }
constexpr float PI = 3.14159265358979f;
}  // namespace

// destination and hasPath are written only after planning has succeeded, so a refused target
// changes nothing.
bool NavAgent::SetDestination(glm::vec3 target) {
    if (const NavArea* area = NavArea::Find(GetScene())) {
        // The transform may have been placed since the last step; plan from where it is.
        const glm::vec3 from = updatePosition ? GetTransform()->GetPosition() : nextPosition;
        // The current link goes along so that an agent partway up the stairs is planned from
        // there.
        if (!Plan(*area, from, target, CurrentLink())) return false;
    } else {
        routed = false;
    }
    destination = target;
    hasPath = true;
    return true;
}

bool NavAgent::Plan(const NavArea& area, glm::vec3 from, glm::vec3 target, int onLink) {
    const NavPathStatus status = area.CalculatePath(from, target, spare, onLink);
    // Returns before routed, path or corner is touched, which lets SetDestination keep the old
    // path.
    if (status == NavPathStatus::Blocked) return false;
    routed = status == NavPathStatus::Routed;
    if (routed) {
        std::swap(path, spare);
        // Corner 0 is the place the route was planned from, so the agent heads for corner 1.
        corner = 1;
    } else {
        path.Clear();
    }
    return true;
}

void NavAgent::Replan() {
    if (!hasPath) return;
    // Without an area a route already taken is still walked to its end.
    const NavArea* area = NavArea::Find(GetScene());
    // Passes no link, because after a warp or a re-enable the agent need not be on the one it was
    // walking. Callers set nextPosition first, as the plan starts there.
    if (area && !Plan(*area, nextPosition, destination, -1)) ResetPath();
}

int NavAgent::CurrentLink() const { return routed && corner < path.Size() ? path[corner].link : -1; }

void NavAgent::ResetPath() {
    hasPath = false;
    routed = false;
    path.Clear();
    velocity = glm::vec3(0.0f);
}

// The straight distance to the next corner plus the route beyond it: on a route of length 10, one
// unit short of a corner at distance 4, that is 1 + 6 = 7.
float NavAgent::RouteLeft(glm::vec3 from) const {
    const NavPath::Corner& next = path[corner];
    return glm::distance(from, next.position) + (path.Length() - next.distance);
}

float NavAgent::RemainingDistance() const {
    if (!hasPath) return 0.0f;
    if (routed) return RouteLeft(nextPosition);
    return glm::length(Floor(destination) - Floor(nextPosition));
}

void NavAgent::SetStopped(bool value) {
    stopped = value;
    if (stopped) velocity = glm::vec3(0.0f);
}

// nextPosition has to be set before Replan, which plans from it.
void NavAgent::Warp(glm::vec3 position) {
    nextPosition = position;
    velocity = glm::vec3(0.0f);
    if (updatePosition) GetTransform()->SetPosition(position);
    Replan();
}

void NavAgent::SetUpdatePosition(bool value) {
    // Only the change from off to on moves the transform; otherwise Advance would next read the
    // old transform position and lose the simulated one.
    if (value && !updatePosition) GetTransform()->SetPosition(nextPosition);
    updatePosition = value;
}

void NavAgent::OnEnable() {
    nextPosition = GetTransform()->GetPosition();
    velocity = glm::vec3(0.0f);
    Replan();
}

void NavAgent::Update() { Advance(Time::DeltaTime()); }

void NavAgent::Advance(float dt) {
    // Read even when the agent has no path or is stopped, so nextPosition keeps up with a
    // transform moved by others.
    if (updatePosition) nextPosition = GetTransform()->GetPosition();
    // Written as a negated test so that a NaN dt is refused along with zero and negative ones.
    if (!hasPath || stopped || !(dt > 0.0f)) return;
    if (routed)
        FollowRoute(dt);
    else
        WalkStraight(dt);
    if (updatePosition) GetTransform()->SetPosition(nextPosition);
    if (updateRotation) Turn(dt);
}

void NavAgent::WalkStraight(float dt) {
    const glm::vec2 pos = Floor(nextPosition);
    const glm::vec2 toGoal = Floor(destination) - pos;
    const float dist = glm::length(toGoal);
    const float toStop = dist - std::max(stoppingDistance, 0.0f);
    glm::vec2 vel = Floor(velocity);
    glm::vec2 next = pos;

    if (toStop <= 0.0f) {
        vel = glm::vec2(0.0f);
    } else {
        // dist is above zero here, since toStop is positive and the stopping distance counts as at
        // least zero.
        const glm::vec2 dir = toGoal / dist;
        float wanted = std::max(speed, 0.0f);
        // The highest speed that can still brake to rest within toStop, from v * v = 2 * a * s:
        // with acceleration 8 and 0.25 units left it is 2.
        if (autoBraking && acceleration > 0.0f)
            wanted = std::min(wanted, std::sqrt(2.0f * acceleration * toStop));
        const glm::vec2 change = dir * wanted - vel;
        const float maxChange = acceleration * dt;
        const float changeLength = glm::length(change);
        // Limits the change as a vector, so turning uses up the same allowance as speeding up: at
        // acceleration 8 and dt 0.1 the velocity shifts by at most 0.8.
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
}

// Works with a single speed along the route instead of a free velocity vector, which is what keeps
// the agent on the path at corners.
void NavAgent::FollowRoute(float dt) {
    glm::vec3 pos = nextPosition;
    const float toStop = RouteLeft(pos) - std::max(stoppingDistance, 0.0f);
    if (toStop <= 0.0f) {
        velocity = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 leg = path[corner].position - pos;
    const float legLength = glm::length(leg);
    // Speed carried into this leg: whatever of the velocity already points along it, so a
    // new route that doubles back starts from rest instead of sliding off the path.
    const glm::vec3 dir = legLength > 0.0f ? leg / legLength : glm::vec3(0.0f);
    float current = std::max(glm::dot(velocity, dir), 0.0f);
    float wanted = std::max(speed, 0.0f);
    if (autoBraking && acceleration > 0.0f)
        wanted = std::min(wanted, std::sqrt(2.0f * acceleration * toStop));
    if (acceleration > 0.0f) {
        const float maxChange = acceleration * dt;
        // Moves towards wanted by at most maxChange: from 2 with wanted 3.5 and a limit of 0.8,
        // the result is 2.8.
        current = std::clamp(wanted, current - maxChange, current + maxChange);
    } else {
        current = wanted;
    }

    const float step = current * dt;
    if (step >= toStop) {
        // Arrives at the stopping point, at rest; with no stopping distance, exactly on the end.
        if (stoppingDistance > 0.0f) {
            MoveAlongRoute(pos, toStop);
        } else {
            // Jumps to the last corner itself, so no rounding error from summed legs is left over.
            corner = path.Size() - 1;
            pos = path[corner].position;
        }
        velocity = glm::vec3(0.0f);
    } else {
        MoveAlongRoute(pos, step);
        // Velocity is pointed at the corner now ahead, which may be a new one after the move. The
        // next step projects velocity onto its leg, so an old direction would cost speed at every
        // turn.
        const glm::vec3 ahead = path[corner].position - pos;
        const float aheadLength = glm::length(ahead);
        velocity = current * (aheadLength > 0.0f ? ahead / aheadLength : dir);
    }
    nextPosition = pos;
}

// Spends distance leg by leg: 1.5 units with the corner 1 away leaves 0.5 for the next leg. At the
// last corner the remainder is dropped and corner stays a valid index.
void NavAgent::MoveAlongRoute(glm::vec3& pos, float distance) {
    for (;;) {
        const glm::vec3 leg = path[corner].position - pos;
        const float length = glm::length(leg);
        // The strict test means length is above zero in the division, and landing exactly on a
        // corner moves on to the next.
        if (distance < length) {
            pos += leg * (distance / length);
            return;
        }
        distance -= length;
        pos = path[corner].position;
        if (corner + 1 >= path.Size()) return;
        ++corner;
    }
}

void NavAgent::Turn(float dt) {
    const glm::vec2 vel = Floor(velocity);
    // Almost at rest there is no direction to face, so the present facing is kept.
    if (glm::length(vel) < 1e-4f) return;
    Transform* t = GetTransform();
    const glm::vec3 forward = t->Forward();
    const float current = std::atan2(forward.x, forward.z);
    const float target = std::atan2(vel.x, vel.y);
    // Takes the shorter way round: from 170 to -170 degrees the plain difference is -340, and
    // remainder makes it 20.
    float delta = std::remainder(target - current, 2.0f * PI);
    const float maxTurn = glm::radians(std::max(angularSpeed, 0.0f)) * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    // Rebuilt from the heading alone, so any tilt the transform had is dropped.
    t->SetRotation(glm::angleAxis(current + delta, glm::vec3(0.0f, 1.0f, 0.0f)));
}
