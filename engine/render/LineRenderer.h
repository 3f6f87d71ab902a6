// A line strip through a list of positions, local to the object unless useWorldSpace; its
// colour runs from startColor to endColor along the points.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = false;
    bool loop = false;   // joins the last point to the first
    float width = 0.1f;  // world units
    Color startColor = Color::White();
    Color endColor = Color::White();

    void Draw(RenderContext& ctx) override;
};
