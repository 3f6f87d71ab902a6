// A fading ribbon behind a moving object: while emitting it records the object's world
// position every LateUpdate (once it has moved minVertexDistance), and each point fades from
// startColor to endColor over `time` seconds of scaled time, then drops off the tail.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        double time;  // Time::TimeSinceStart() when recorded
    };

    bool emitting = true;
    float time = 0.5f;   // seconds a point lives
    float width = 0.1f;  // world units
    float minVertexDistance = 0.05f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);

    // Forgets every recorded point (a pooled object handed out again starts a fresh trail).
    void Clear() { points.clear(); }
    [[nodiscard]] const std::vector<Point>& Points() const { return points; }

    // Records and ages the points.
    void LateUpdate() override;
    // Stops the trail and forgets it, so re-enabling does not draw a streak from the old place.
    void OnDisable() override;
    void Draw(RenderContext& ctx) override;

private:
    std::vector<Point> points;  // oldest first
};
