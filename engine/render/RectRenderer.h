// A filled rectangle in the object's x-y plane.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

class RectRenderer : public Renderer {
public:
    glm::vec2 size{1.0f, 1.0f};
    // The point of the rect at the object's origin: (0.5, 0.5) centred, (0, 0.5) growing right.
    glm::vec2 pivot{0.5f, 0.5f};

    void Draw(RenderContext& ctx) override;
};
