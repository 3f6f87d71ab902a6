// The surface is drawn from shapes only; its colours come from the design's palette and floors.
#include "content/SurfaceBuilder.h"

#include <utility>

#include "content/Design.h"
#include "content/PlaySceneLayout.h"
#include "content/Shapes.h"
#include "content/ShopFloorBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/loot/TubeCollector.h"
#include "game/world/SurfaceLayer.h"
#include "game/world/SurfaceManager.h"

using namespace PlaySceneLayout;

// Puts the above-ground part of the play scene together as one object tree. Build creates the
// "Surface" root, hands it to BuildBackdrop and BuildStreet for the scenery, then stacks the
// floors under a "Building" child and wires the collector tube and the manager to what the floor
// builder returns. The scenery is layered by z alone, a smaller z lying nearer the viewer. The
// scene, design and library are held by reference and must outlive the builder, while the economy
// is its own copy.
SurfaceBuilder::SurfaceBuilder(Scene& s, const Design& d, const ContentLibrary& l, Economy e)
    : scene(s), design(d), lib(l), economy(std::move(e)) {}

SurfaceBuilder::Built SurfaceBuilder::Build() {
    GameObject* surface = scene.CreateObject("Surface");
    BuildBackdrop(*surface);
    BuildStreet(*surface);

    Built built;
    GameObject* building = scene.CreateObject("Building", surface);
    ShopFloorBuilder floors(scene, design, lib);
    auto* tube = scene.CreateObject("Collector Tube", surface)->AddComponent<TubeCollector>();
    for (int i = 0; i < static_cast<int>(design.surface.floors.size()); ++i) {
        const ShopFloorBuilder::Built floor =
            floors.Build(*building, i, i == 0 ? economy.groundShop : nullptr);
        built.shopCanvases.push_back(floor.textCanvas);
        built.floors.push_back(floor.floor->GetGameObject());
        // Only the ground floor feeds the tube. With an empty floor list this never runs, so the
        // tube's points keep their defaults and groundFloor stays null.
        if (i == 0) {
            built.groundFloor = floor.floor->GetTransform();
            tube->startPosition = floor.tubeMouth;
            tube->midwayPoint = floor.tubeMidway;
            tube->endPoint = floor.tubePot;
        }
    }

    auto* manager = scene.CreateObject("Surface Manager", surface)->AddComponent<SurfaceManager>();
    // This is the "Building" object that parents the floors, not the "Surface" root, despite the
    // field's name.
    manager->surface = building->GetTransform();
    manager->buildCostEquation = economy.build;
    manager->upgradeCostEquation = economy.upgrade;
    manager->upgradeCostByFloor = economy.upgradeByFloor;
    // Must come after the floor loop, which sets groundFloor. Without a ground floor, or a
    // SurfaceLayer on its object, FirstShopKeeper keeps its default.
    if (built.groundFloor)
        if (SurfaceLayer* ground = built.groundFloor->GetGameObject()->GetComponent<SurfaceLayer>())
            manager->FirstShopKeeper = ground->myShopkeeper;
    built.manager = manager;
    return built;
}

void SurfaceBuilder::BuildBackdrop(GameObject& surface) {
    const auto& p = design.palette;
    Shapes::Rect(surface, "Sky", {0, 20.0f, Z_SKY}, {WORLD_HALF_WIDTH * 2, 40.0f}, p.sky);
    Shapes::Rect(surface, "Haze", {0, 2.5f, Z_SKY - 1}, {WORLD_HALF_WIDTH * 2, 5.0f},
                 p.skyLow.WithAlpha(0.75f));
    Shapes::Circle(surface, "Sun", {3.2f, 12.6f, Z_SKY - 2}, 0.9f, Color::FromHex("#fff1a8"));
    Shapes::Circle(surface, "Sun Glow", {3.2f, 12.6f, Z_SKY - 1.5f}, 1.4f,
                   Color::FromHex("#fff1a8").WithAlpha(0.3f));
    for (int i = 0; i < 5; ++i) {
        const float x = -3.6f + 1.9f * static_cast<float>(i);
        // The i % 3 term staggers the heights and the last term keeps the rows from repeating: y
        // runs 5.0, 8.0, 11.0, 6.2, 9.2 while x runs from -3.6 to 4.0.
        const float y = 5.0f + 2.6f * static_cast<float>(i % 3) + 0.4f * static_cast<float>(i);
        GameObject& cloud = Shapes::Group(surface, "Cloud", {x, y, Z_SKY - 3});
        Shapes::Circle(cloud, "Puff A", {0, 0, 0}, 0.45f, Color::White().WithAlpha(0.9f));
        Shapes::Circle(cloud, "Puff B", {0.5f, 0.1f, 0}, 0.35f, Color::White().WithAlpha(0.9f));
        Shapes::Circle(cloud, "Puff C", {-0.45f, -0.05f, 0}, 0.3f, Color::White().WithAlpha(0.9f));
    }
    // The hills are full circles centred below y = 0, so only their upper parts rise over the
    // grass strip, which is drawn in front of them.
    Shapes::Circle(surface, "Hill A", {-4.5f, -0.5f, Z_SKY - 4}, 2.6f, Shapes::Shade(p.grass, 0.8f));
    Shapes::Circle(surface, "Hill B", {4.8f, -0.8f, Z_SKY - 4}, 3.0f, Shapes::Shade(p.grass, 0.7f));
    Shapes::Rect(surface, "Grass", {0, 0.2f, Z_SKY - 5}, {WORLD_HALF_WIDTH * 2, 0.5f}, p.grass);
}

void SurfaceBuilder::BuildStreet(GameObject& surface) {
    const auto& p = design.palette;
    // The pavement the passers-by walk on runs in front of the building.
    Shapes::Rect(surface, "Pavement", {0, -0.1f, 5.5f}, {WORLD_HALF_WIDTH * 2, 0.28f},
                 Color::FromHex("#b8b8aa"));
    Shapes::Rect(surface, "Kerb", {0, -0.27f, 5.45f}, {WORLD_HALF_WIDTH * 2, 0.08f},
                 Color::FromHex("#7d7d70"));
    // Joints stand one unit apart from x = -5.5 to 5.5, just in front of the pavement's z. The
    // count is fixed and does not follow WORLD_HALF_WIDTH.
    for (int k = 0; k < 12; ++k)
        Shapes::Rect(surface, "Joint", {-5.5f + static_cast<float>(k), -0.1f, 5.48f}, {0.03f, 0.28f},
                     Color::FromHex("#9a9a8c"));
    Shapes::Rect(surface, "Soil", {0, -0.36f, Z_DECOR - 1.1f}, {WORLD_HALF_WIDTH * 2, 0.14f},
                 Shapes::Shade(p.earth, 1.1f));
    // Street lamps at both ends, outside the building.
    for (float x : {-5.0f, 5.0f}) {
        Shapes::Rect(surface, "Lamp Post", {x, 1.4f, 5.2f}, {0.1f, 2.8f}, Color::FromHex("#2f3e46"));
        // Scaling x by less than 1 shifts the part towards the middle on both sides: the arms
        // centre on -4.8 and 4.8, the lamps on -4.65 and 4.65.
        Shapes::Rect(surface, "Lamp Arm", {x * 0.96f, 2.8f, 5.19f}, {0.5f, 0.07f}, Color::FromHex("#2f3e46"));
        Shapes::Circle(surface, "Lamp Glow", {x * 0.93f, 2.7f, 5.21f}, 0.3f,
                       Color::FromHex("#fff3b0").WithAlpha(0.3f));
        Shapes::Circle(surface, "Lamp", {x * 0.93f, 2.7f, 5.18f}, 0.1f, Color::FromHex("#fff3b0"));
    }
}
