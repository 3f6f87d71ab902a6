// A disc or ring centred on the object, always facing the camera; its radius follows the
// object's larger x/y scale.
#pragma once
#include "engine/render/Renderer.h"

class CircleRenderer : public Renderer {
public:
    float radius = 0.5f;
    // Thickness of a ring, inwards from the radius; 0 fills the disc.
    float ringWidth = 0.0f;

    void Draw(RenderContext& ctx) override;
};
