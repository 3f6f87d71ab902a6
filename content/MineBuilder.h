// The mine below the surface: the dig layers (rock, shaft, ledges, the earth that covers them,
// the miners with their models and ore nodes), the collect section the loot falls into, and the
// managers that run the mine: the roster, the digging and the fever.
#pragma once
#include <memory>

#include "engine/render/Color.h"

class AnimatorController;
class ContentLibrary;
class GameObject;
class Scene;
struct Design;

class MineBuilder {
public:
    // The physics layer of the collect floor, where a finger must go down to loot.
    static constexpr const char* COLLECT_FLOOR_LAYER = "CollectFloor";

    MineBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    // Every dig layer, then the collect section, on one "Underground" object; returns the
    // collect section.
    GameObject& BuildUnderground();
    // The mine's managers on the scene's managers object; the digging moves the collect section
    // down to each new layer and finds the layers under its parent.
    void AddManagers(GameObject& managers, GameObject& collect);

private:
    [[nodiscard]] float LayerY(int i) const;
    [[nodiscard]] float Half() const;
    [[nodiscard]] float FloorY() const;

    void BuildLayer(GameObject& underground, int i);
    void BuildLedge(GameObject& side, Color rock, int s);
    void BuildMiner(GameObject& side, int layerIndex, int s);
    GameObject& BuildCollectSection(GameObject& underground);

    Scene& scene;
    const Design& design;
    const ContentLibrary& lib;
    std::shared_ptr<const AnimatorController> minerController;
    std::shared_ptr<const AnimatorController> oreController;
};
