// The play scene's customers: in the street-crowd form, the crowd manager with the street's
// start point, the cashier in front of the ground floor's counter and the exit on the far side.
#pragma once

class ContentLibrary;
class CrowdManager;
class Scene;
struct Design;

class CustomersBuilder {
public:
    CustomersBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    // On one "Customers" object.
    CrowdManager& BuildCrowd();

private:
    Scene& scene;
    const Design& design;
    const ContentLibrary& lib;
};
