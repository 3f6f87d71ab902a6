// The first-time hints of the play scene: the hand over the collect tray, the fever hint, the
// word beside the level-up button, and the edge marker that points to an affordable purchase
// out of view. They sit on their own overlay canvas in front of the HUD and, but for the
// marker, never take touches.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Color.h"

class ContentLibrary;
class GameObject;
class Scene;
class TextLabel;
class Transform;
struct Design;

class HintsBuilder {
public:
    HintsBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    struct Targets {
        // The collect tray's floor, which the hand sweeps over.
        Transform* tray = nullptr;
        // The HUD's level-up button.
        GameObject* levelUpButton = nullptr;
    };

    void Build(const Targets& targets);

private:
    void BuildHand(GameObject& hints, Transform* tray);
    void BuildMarker(GameObject& canvas);
    TextLabel* Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                     glm::vec2 size, float fontSize, const std::string& text, Color color);

    Scene& scene;
    const Design& design;
};
