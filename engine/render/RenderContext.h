// What a renderer (or a UI layer) is handed while the frame's draw list is filled: the list,
// the main camera's frozen view, text metrics, and scratch buffers to build point lists in
// without allocating.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Color.h"

class Scene;
class Camera;
class DrawList;
class TextMetrics;

struct RenderContext {
    Scene& scene;
    DrawList& list;
    TextMetrics& metrics;
    glm::vec2 screenSize;
    const Camera* camera = nullptr;  // null when the scene has none (the world pass is then empty)
    CameraView view;

    std::vector<glm::vec2> points;
    std::vector<Color> colors;
};
