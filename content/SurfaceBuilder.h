// The play scene above ground: sky, sun, clouds and hills, the street in front of the building,
// the building of three shop floors stacked from the ground floor up, the collector tube on its
// ground floor and the surface manager that builds and upgrades the floors.
#pragma once
#include <vector>

#include "game/foundations/IncrementalEquation.h"

class ContentLibrary;
class GameObject;
class LootableData;
class Scene;
class SurfaceManager;
class Transform;
struct Design;

class SurfaceBuilder {
public:
    // What a build and a shopkeeper's upgrade cost, by the floor to build and by the top
    // shopkeeper's level, and what the shops pay: each floor's reward data of the library,
    // the ground floor's replaced by groundShop when given.
    struct Economy {
        Marrowfen::Tools::MoreMaths::IncrementalEquation build;
        Marrowfen::Tools::MoreMaths::IncrementalEquation upgrade;
        // When not empty, floor f's upgrades follow upgradeByFloor[f] instead of upgrade.
        std::vector<Marrowfen::Tools::MoreMaths::IncrementalEquation> upgradeByFloor;
        const LootableData* groundShop = nullptr;
    };
    SurfaceBuilder(Scene& scene, const Design& design, const ContentLibrary& lib, Economy economy);

    struct Built {
        SurfaceManager* manager = nullptr;
        // Where each floor's pay-out texts rise, by floor.
        std::vector<Transform*> shopCanvases;
        // The ground floor, for the HUD's pointer to the shop.
        Transform* groundFloor = nullptr;
        // Every floor's object, ground floor first.
        std::vector<GameObject*> floors;
    };
    // Everything on one "Surface" object.
    Built Build();

    // The street's walking line: passers-by keep this height and depth.
    static constexpr float STREET_Y = 0.0f;
    static constexpr float STREET_Z = -1.2f;

private:
    void BuildBackdrop(GameObject& surface);
    void BuildStreet(GameObject& surface);

    Scene& scene;
    const Design& design;
    const ContentLibrary& lib;
    Economy economy;
};
