// A filled convex polygon given by points in the object's x-y plane.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

class PolygonRenderer : public Renderer {
public:
    std::vector<glm::vec2> points;  // convex, either winding
    // One per point, multiplied with the renderer's colour; empty for a uniform fill.
    std::vector<Color> vertexColors;

    void Draw(RenderContext& ctx) override;
};
