// Text placed in the world at the object's position, facing the camera: sized in world units
// so it scales with the view, laid out like UI text (alignment, wrap, bold, outline, the coin
// tag) inside a box centred on the object.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"

class TextRenderer : public Renderer {
public:
    std::string text;
    float fontSize = 0.5f;  // world units per em
    // The layout box, world units, centred on the object; zero keeps a point the text is
    // aligned about.
    glm::vec2 size{0.0f, 0.0f};
    TextStyle style{HAlign::Center, VAlign::Middle};

    void Draw(RenderContext& ctx) override;
};
