// Walks an object to a destination over the floor. Without a NavArea in the scene the floor is
// the world's x-z plane (y is up, as in the shops the customers walk through): the agent moves
// in x and z only and keeps its height, so distances are measured on the floor and a
// destination's y is ignored. Paths are ready the moment they are asked for (PathPending() is
// always false).
//
// With a NavArea, a destination on another floor than the agent's is reached by a route over
// the area's strips and stairs: the agent walks the route's corners in 3D (its height changes
// on the stairs) and ends at the destination's x and z at its floor's height. When both stand
// on one strip, or either stands on none (the street beyond the last strip, say), the agent
// walks the straight line as it would without an area.
//
// Motion: the velocity turns and changes speed towards the destination by at most
// `acceleration` per second, braking in time to stop at `stoppingDistance` from it (when
// autoBraking), and never passes that point: arriving leaves the agent exactly there, at rest.
// On a route, speed is kept along the path and the agent turns at each corner without leaving
// it, so it stays on the stairs; the stopping distance and braking count along the route.
// The agent simulates its own position (GetNextPosition()) and, while updatePosition is on,
// reads the transform's position first (so teleports and pool placements count) and writes
// the result back; while it is off the transform is left alone, and switching it on again
// moves the transform to the simulated position. It steps in its Update.
#pragma once
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavPath.h"

class NavArea;

class NavAgent : public Component {
public:
    float speed = 3.5f;           // top speed, units per second
    float acceleration = 8.0f;    // units per second squared; <= 0 changes velocity at once
    float angularSpeed = 120.0f;  // degrees per second the facing may turn
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    // Turn the transform (about y only) to face the direction of motion.
    bool updateRotation = true;

    // Plans from where the agent is now (partway up the stairs too). Returns false only when
    // the scene's NavArea has no way there (a closed floor); the agent then keeps its current
    // path and destination, or keeps standing.
    bool SetDestination(glm::vec3 target);
    [[nodiscard]] glm::vec3 GetDestination() const { return destination; }
    // Forgets the destination; the agent halts.
    void ResetPath();
    [[nodiscard]] bool HasPath() const { return hasPath; }
    [[nodiscard]] bool PathPending() const { return false; }
    // Distance left to the destination: on the floor for a straight path, along the rest of
    // the route otherwise; 0 without a path.
    [[nodiscard]] float RemainingDistance() const;
    // Whether the agent is following a route over a NavArea rather than a straight line.
    [[nodiscard]] bool IsRouted() const { return hasPath && routed; }
    // The route being followed (empty unless IsRouted()); its first corner is where it was
    // planned from.
    [[nodiscard]] const NavPath& GetPath() const { return path; }

    // A stopped agent keeps its path but does not move; its velocity drops to zero at once.
    [[nodiscard]] bool IsStopped() const { return stopped; }
    void SetStopped(bool value);
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }

    [[nodiscard]] glm::vec3 GetVelocity() const { return velocity; }
    [[nodiscard]] glm::vec3 GetNextPosition() const { return nextPosition; }
    // Puts the agent (and, with updatePosition, its transform) at position, at rest. A path
    // is planned again from there to the same destination; if there is no way from there the
    // path is dropped.
    void Warp(glm::vec3 position);

    [[nodiscard]] bool GetUpdatePosition() const { return updatePosition; }
    void SetUpdatePosition(bool value);

    // One step of dt seconds, as Update does with Time::DeltaTime(); tools and tests may
    // drive an agent directly through it.
    void Advance(float dt);

    // Each time the agent is enabled (a pooled customer handed out again): it picks up where
    // the transform is, at rest, and plans its path again from there.
    void OnEnable() override;
    // Every frame: one step of Time::DeltaTime().
    void Update() override;

private:
    void WalkStraight(float dt);
    void FollowRoute(float dt);
    void Turn(float dt);
    // Plans from the current position to destination; on Blocked, drops the path.
    void Replan();
    // Plans into the spare path and takes it unless blocked.
    bool Plan(const NavArea& area, glm::vec3 from, glm::vec3 target, int onLink);
    // The link the agent is walking along, or -1.
    [[nodiscard]] int CurrentLink() const;
    [[nodiscard]] float RouteLeft(glm::vec3 from) const;
    // Moves pos by distance along the route, turning at corners.
    void MoveAlongRoute(glm::vec3& pos, float distance);

    glm::vec3 destination{0.0f};
    glm::vec3 nextPosition{0.0f};
    glm::vec3 velocity{0.0f};
    bool hasPath = false;
    bool stopped = false;
    bool updatePosition = true;

    bool routed = false;
    NavPath path;
    NavPath spare;      // planned into first, so a blocked query leaves path as it was
    size_t corner = 0;  // the corner of path the agent is heading for
};
