// A filled rectangle with rounded corners, centred on the object, in its x-y plane.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

class RoundedRectRenderer : public Renderer {
public:
    glm::vec2 size{1.0f, 1.0f};
    float cornerRadius = 0.2f;  // local units, at most half the shorter side

    void Draw(RenderContext& ctx) override;
};
