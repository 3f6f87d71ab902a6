#include "content/DinerBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/ContentLibrary.h"
#include "content/Design.h"
#include "content/DinerFloors.h"
#include "content/DinerTables.h"
#include "content/Shapes.h"
#include "content/SurfaceBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavArea.h"
#include "game/customers/CustomerManager.h"

namespace {
// Depths: the seated customers sit behind their table's top, in front of their stools; a back
// row stands farther in.
constexpr float Z_TABLE = 6.9f;
constexpr float Z_SEAT = 7.05f;
constexpr float Z_BACK_ROW = 0.55f;
constexpr float Z_LIFT = 8.4f;
constexpr float SEAT_SPREAD = 0.3f;
const Color TABLE = Color::FromHex("#e9c46a");
const Color STOOL = Color::FromHex("#c1121f");

void LiftDoors(GameObject& floor, float x, bool light) {
    GameObject& lift = Shapes::Group(floor, "Lift", {x, 0, Z_LIFT});
    Shapes::Rect(lift, "Frame", {0, 1.05f, 0}, {0.9f, 2.1f}, Color::FromHex("#6c757d"), 1);
    Shapes::Rect(lift, "Door L", {-0.2f, 1.0f, -0.01f}, {0.38f, 1.9f}, Color::FromHex("#adb5bd"), 2);
    Shapes::Rect(lift, "Door R", {0.2f, 1.0f, -0.01f}, {0.38f, 1.9f}, Color::FromHex("#ced4da"), 2);
    if (light) Shapes::Circle(lift, "Light", {0, 2.25f, -0.02f}, 0.07f, Color::FromHex("#ffd166"), 3);
}
}  // namespace

DinerBuilder::DinerBuilder(Scene& s, const Design& d, const ContentLibrary& l)
    : scene(s), design(d), lib(l) {}

CustomerManager& DinerBuilder::Build(const std::vector<GameObject*>& floors) {
    const Design::Diner& c = design.diner;
    const float h = design.surface.floorHeight;
    const float w = design.surface.buildingHalfWidth;
    GameObject* root = scene.CreateObject("Diner");
    auto* diner = root->AddComponent<CustomerManager>();
    const float y = SurfaceBuilder::STREET_Y, z = SurfaceBuilder::STREET_Z;
    diner->StartPosition = Shapes::Group(*root, "Start Position", {c.startX, y, z}).GetTransform();
    diner->WaitPosition = Shapes::Group(*root, "Wait Position", {c.waitX, y, z}).GetTransform();
    diner->DespawnPosition = Shapes::Group(*root, "Despawn Position", {c.despawnX, y, z}).GetTransform();
    for (const Template& model : lib.dinerModels) diner->crowdModels.push_back(&model);
    diner->customerColors = lib.crowdColors;
    diner->timeSimulation = c.timeSimulation;
    diner->spawnInterval = c.spawnInterval;
    diner->spawnRandomOffset = c.spawnRandomOffset;
    diner->waitTime = c.waitTime;
    diner->randomWaitTimeOffset = c.randomWaitTimeOffset;
    diner->totalMaxCustomers = c.totalMaxCustomers;

    // Tables in opening order: the ground floor's first, spread over each floor's dining room.
    // More than three to a floor stand in two rows, front and back in turn along the room.
    std::vector<GameObject*> tables;
    auto* shown = root->AddComponent<DinerTables>();
    for (size_t f = 0; f < floors.size() && f < c.tablesPerFloor.size(); ++f) {
        const int count = c.tablesPerFloor[f];
        for (int t = 0; t < count; ++t) {
            const float share = count == 1 ? 0.5f : static_cast<float>(t) / static_cast<float>(count - 1);
            const bool back = count > 3 && t % 2 == 1;
            BuildTable(*floors[f], c.tablesMinX + (c.tablesMaxX - c.tablesMinX) * share,
                       back ? Z_BACK_ROW : 0.0f, static_cast<int>(tables.size()), tables);
            shown->furniture.emplace_back(floors[f]->FindChild("Table " + std::to_string(tables.size() - 1)));
        }
    }
    for (GameObject* t : tables) diner->seatParentsPerTable.emplace_back(t->GetTransform());

    // One walkable strip per floor (the ground floor's runs out over the street) and a lift on
    // the right joining each floor to the next.
    auto* area = root->AddComponent<NavArea>();
    auto* opener = root->AddComponent<DinerFloors>();
    opener->area = area;
    for (size_t f = 0; f < floors.size(); ++f) {
        const float fy = h * static_cast<float>(f);
        const bool ground = f == 0;
        opener->floorStrips.push_back(area->AddStrip({.y = fy,
                                                      .minX = ground ? -8.0f : -w + 0.3f,
                                                      .maxX = ground ? 8.0f : w - 0.2f,
                                                      .minZ = -6.0f,
                                                      .maxZ = 8.0f,
                                                      .walkable = ground}));
    }
    for (size_t f = 0; f + 1 < floors.size(); ++f) {
        const float fy = h * static_cast<float>(f);
        area->AddLink({.fromStrip = opener->floorStrips[f],
                       .from = {c.liftX, fy, Z_SEAT},
                       .toStrip = opener->floorStrips[f + 1],
                       .to = {c.liftX, fy + h, Z_SEAT}});
    }
    // The lift's doors on every floor; above the ground floor a light shows where the ride ends.
    for (size_t f = 0; f < floors.size(); ++f) LiftDoors(*floors[f], c.liftX, f > 0);
    return *diner;
}

void DinerBuilder::BuildTable(GameObject& floor, float x, float depth, int tableIndex,
                              std::vector<GameObject*>& tables) {
    // The furniture is shown once the table is open; its seats are there from the start, on an
    // object of their own whose children are the seats and nothing else.
    GameObject& art = Shapes::Group(floor, "Table " + std::to_string(tableIndex), {x, 0, depth});
    GameObject* table = scene.CreateObject("Seats " + std::to_string(tableIndex), &floor);
    table->GetTransform()->SetLocalPosition({x, 0, depth});
    Shapes::Rect(art, "Top", {0, 0.74f, Z_TABLE}, {0.5f, 0.08f}, TABLE, 2);
    Shapes::Rect(art, "Leg", {0, 0.38f, Z_TABLE + 0.01f}, {0.07f, 0.7f}, Shapes::Shade(TABLE, 0.7f), 1);
    Shapes::Rect(art, "Foot", {0, 0.05f, Z_TABLE + 0.01f}, {0.3f, 0.06f}, Shapes::Shade(TABLE, 0.6f), 1);
    Shapes::Circle(art, "Plate", {0, 0.8f, Z_TABLE - 0.01f}, 0.08f, Color::White(), 3);
    // The seats: a customer sits facing along the seat's right axis, which here points along
    // the camera's axis, so the flat figure stays turned to the player.
    const glm::quat facing = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    for (int s = -1; s <= 1; s += 2) {
        const float sx = static_cast<float>(s) * SEAT_SPREAD;
        Shapes::Rect(art, "Stool", {sx, 0.3f, Z_SEAT + 0.05f}, {0.24f, 0.08f}, STOOL, 1);
        Shapes::Rect(art, "Stool Leg", {sx, 0.15f, Z_SEAT + 0.06f}, {0.05f, 0.3f}, Shapes::Shade(STOOL, 0.6f),
                     0);
        GameObject* seat = scene.CreateObject(s < 0 ? "Seat L" : "Seat R", table);
        seat->GetTransform()->SetLocalPosition({sx, 0, Z_SEAT});
        seat->GetTransform()->SetLocalRotation(facing);
    }
    tables.push_back(table);
}
