// The play scene (build index 1): the camera and the player, then the surface, the mine and the
// HUD from their builders, all from the design data.
#pragma once
#include <memory>

struct Design;
class Scene;

class PlayScene {
public:
    // The two forms of the shop: passers-by buying from the ground floor's cashier while the
    // shops earn on their own clocks, or a diner whose served customers make the shop earn.
    enum class Form { StreetCrowd, Diner };

    static std::unique_ptr<Scene> Build(const Design& design, Form form = Form::StreetCrowd);
    // The start order the scene relies on: the roster (through DigManager) before the worker
    // panels and buttons that read the restored workers.
    static void SetExecutionOrder();
};
