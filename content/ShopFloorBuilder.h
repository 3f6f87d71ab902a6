// One floor of the building above the mine: its walls and window, the counter with the cash
// register, the shopkeeper behind it, the five decorations its levels unlock, the roof shown
// while nothing stands on top, and the canvas its pay-out texts rise from. The ground floor
// also holds the collector tube the coins stream through into the coin pot.
#pragma once
#include <memory>

class AnimatorController;
class ContentLibrary;
class GameObject;
class LootableData;
class Scene;
class SurfaceLayer;
class Transform;
struct Design;

class ShopFloorBuilder {
public:
    ShopFloorBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    struct Built {
        SurfaceLayer* floor = nullptr;
        Transform* textCanvas = nullptr;
        // The ground floor's tube: mouth, midway point and pot; none on the other floors.
        Transform* tubeMouth = nullptr;
        Transform* tubeMidway = nullptr;
        Transform* tubePot = nullptr;
    };
    // Floor `index` (0: the ground floor) under building, at its height; its shop pays by
    // `shop`, or by the library's data for the floor when that is null.
    Built Build(GameObject& building, int index, const LootableData* shop = nullptr);

    // World x range over a floor in which its pay-out texts appear.
    [[nodiscard]] static float TextMinX() { return -2.2f; }
    [[nodiscard]] static float TextMaxX() { return -0.5f; }

private:
    GameObject& BuildShopkeeper(GameObject& floor, int index, GameObject& cashRegister,
                                const LootableData* shop);
    void BuildDecorations(GameObject& floor, SurfaceLayer& layer, int index);
    void BuildRoof(GameObject& floor, SurfaceLayer& layer, int index);
    void BuildTube(GameObject& floor, Built& built);

    Scene& scene;
    const Design& design;
    const ContentLibrary& lib;
    std::shared_ptr<const AnimatorController> keeperController;
};
