// The play scene (build index 1): the camera and the player, then the surface, the mine and the
// HUD from their builders, all from the design data.
#pragma once
#include <memory>

struct Design;
class Scene;

class PlayScene {
public:
    static std::unique_ptr<Scene> Build(const Design& design);
    // The start order the scene relies on: the roster (through DigManager) before the worker
    // panels and buttons that read the restored workers.
    static void SetExecutionOrder();
};
