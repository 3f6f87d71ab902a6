// The play scene's diner form: the seating manager with the street's start point, the front of
// the waiting line at the ground floor's counter and the exit on the far side; the tables with
// their stools and seats on the floors, in opening order; the lift between the floors; and the
// walkable area the customers cross, each floor opened when it is built.
#pragma once
#include <vector>

class ContentLibrary;
class CustomerManager;
class GameObject;
class Scene;
struct Design;

class DinerBuilder {
public:
    DinerBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    // On one "Diner" object; the tables and lift doors go onto the floors (ground floor first).
    CustomerManager& Build(const std::vector<GameObject*>& floors);

private:
    void BuildTable(GameObject& floor, float x, float depth, int tableIndex,
                    std::vector<GameObject*>& tables);

    Scene& scene;
    const Design& design;
    const ContentLibrary& lib;
};
