// The play scene's HUD: the top bar with the balance, the combo and the level badge with its
// level-up button, the task line, the dig button and the shop's build or upgrade button at the
// bottom, and the tabs that point to the shop or the mine when they are out of view.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Color.h"

class Canvas;
class ContentLibrary;
class GameObject;
class Image;
class PlayerXP;
class Scene;
class TextLabel;
class Transform;
struct Design;

class HudBuilder {
public:
    // Every area builder takes the same three; the HUD places no template.
    HudBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    // A screen canvas on `object` at `sortOrder`, scaled and inset as the HUD is on every screen
    // shape; the settings and the hints sit on such canvases in front of it.
    static Canvas& ScreenCanvas(GameObject& object, const Design& design, int sortOrder);

    // What the pointer tabs bring into view.
    struct Targets {
        Transform* shop = nullptr;
        Transform* tray = nullptr;
    };

    // Everything on one "HUD" canvas; the level-up button levels up playerXP.
    void Build(PlayerXP& playerXP, const Targets& targets);

private:
    void BuildShopButtons(GameObject& hud);
    void BuildPointer(GameObject& hud, const std::string& name, const std::string& text, Transform* target,
                      bool above, glm::vec2 anchor, glm::vec2 offset);

    TextLabel* Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                     glm::vec2 size, float fontSize, const std::string& text, Color color);
    Image* Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
               glm::vec2 size, Color color, float radius);

    Scene& scene;
    const Design& design;
};
