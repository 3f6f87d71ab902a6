// Walks an object to a destination over the floor. The floor is the world's x-z plane (y is
// up, as in the shops the customers walk through): the agent moves in x and z only and keeps
// its height, so distances here are measured on the floor and a destination's y is ignored.
// Paths are straight lines; there are no obstacles to plan around, so a path is ready the
// moment it is asked for (PathPending() is always false).
//
// Motion: the velocity turns and changes speed towards the destination by at most
// `acceleration` per second, braking in time to stop at `stoppingDistance` from it (when
// autoBraking), and never passes that point: arriving leaves the agent exactly there, at rest.
// The agent simulates its own position (GetNextPosition()) and, while updatePosition is on,
// reads the transform's position first (so teleports and pool placements count) and writes
// the result back; while it is off the transform is left alone, and switching it on again
// moves the transform to the simulated position. It steps in its Update.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class NavAgent : public Component {
public:
    float speed = 3.5f;           // top speed, units per second
    float acceleration = 8.0f;    // units per second squared; <= 0 changes velocity at once
    float angularSpeed = 120.0f;  // degrees per second the facing may turn
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    // Turn the transform (about y only) to face the direction of motion.
    bool updateRotation = true;

    // Always finds a path (the straight line); returns true.
    bool SetDestination(glm::vec3 target);
    [[nodiscard]] glm::vec3 GetDestination() const { return destination; }
    // Forgets the destination; the agent halts.
    void ResetPath();
    [[nodiscard]] bool HasPath() const { return hasPath; }
    [[nodiscard]] bool PathPending() const { return false; }
    // Distance on the floor to the destination; 0 without a path.
    [[nodiscard]] float RemainingDistance() const;

    // A stopped agent keeps its path but does not move; its velocity drops to zero at once.
    [[nodiscard]] bool IsStopped() const { return stopped; }
    void SetStopped(bool value);
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }

    [[nodiscard]] glm::vec3 GetVelocity() const { return velocity; }
    [[nodiscard]] glm::vec3 GetNextPosition() const { return nextPosition; }
    // Puts the agent (and, with updatePosition, its transform) at position, at rest.
    void Warp(glm::vec3 position);

    [[nodiscard]] bool GetUpdatePosition() const { return updatePosition; }
    void SetUpdatePosition(bool value);

    // One step of dt seconds, as Update does with Time::DeltaTime(); tools and tests may
    // drive an agent directly through it.
    void Advance(float dt);

    // Picks up where the transform is.
    void OnEnable() override;
    void Update() override;

private:
    void Turn(float dt);

    glm::vec3 destination{0.0f};
    glm::vec3 nextPosition{0.0f};
    glm::vec3 velocity{0.0f};
    bool hasPath = false;
    bool stopped = false;
    bool updatePosition = true;
};
