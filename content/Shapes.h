// Small builders for the shape-drawn art of the game: each adds a child object carrying one
// renderer at a local position (z orders: larger is farther).
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

class GameObject;
class Material;
class RectRenderer;
class RoundedRectRenderer;
class CircleRenderer;
class PolygonRenderer;
class LineRenderer;

class Shapes {
public:
    static RectRenderer* Rect(GameObject& parent, const std::string& name, glm::vec3 position, glm::vec2 size,
                              Color color, int order = 0);
    static RoundedRectRenderer* Rounded(GameObject& parent, const std::string& name, glm::vec3 position,
                                        glm::vec2 size, float radius, Color color, int order = 0);
    static CircleRenderer* Circle(GameObject& parent, const std::string& name, glm::vec3 position,
                                  float radius, Color color, int order = 0);
    static CircleRenderer* Ring(GameObject& parent, const std::string& name, glm::vec3 position, float radius,
                                float width, Color color, int order = 0);
    static PolygonRenderer* Polygon(GameObject& parent, const std::string& name, glm::vec3 position,
                                    std::vector<glm::vec2> points, Color color, int order = 0);
    static LineRenderer* Line(GameObject& parent, const std::string& name, glm::vec3 position,
                              std::vector<glm::vec3> points, float width, Color color, int order = 0);
    // A child object with no renderer (an anchor or a group).
    static GameObject& Group(GameObject& parent, const std::string& name, glm::vec3 position);
    // A colour darker (f < 1) or lighter (f > 1), alpha kept.
    static Color Shade(Color c, float f);
};
