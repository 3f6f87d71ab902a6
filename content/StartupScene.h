// The start-up scene (build index 0): a splash while the analytics package starts and the play
// scene loads in the background.
#pragma once
#include <memory>

struct Design;
class Scene;

class StartupScene {
public:
    static std::unique_ptr<Scene> Build(const Design& design);
};
