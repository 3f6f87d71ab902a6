// What a renderer is painted with. Shared by pointer: renderers holding the same material
// change together when it changes, and handing a renderer another material (a worker's skin,
// a customer's colour) is one assignment.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Color.h"

class Material {
public:
    explicit Material(std::string materialName = "Material", Color materialColor = Color::White())
        : name(std::move(materialName)), color(materialColor) {}

    [[nodiscard]] static std::shared_ptr<Material> Create(std::string materialName, Color materialColor) {
        return std::make_shared<Material>(std::move(materialName), materialColor);
    }

    std::string name;
    Color color;
};
