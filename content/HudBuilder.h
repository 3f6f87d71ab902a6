// The play scene's HUD: the top bar with the balance, the combo and the level badge with its
// level-up button, and the dig button at the bottom.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Color.h"

class ContentLibrary;
class GameObject;
class Image;
class PlayerXP;
class Scene;
class TextLabel;
struct Design;

class HudBuilder {
public:
    // Every area builder takes the same three; the HUD places no template.
    HudBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    // Everything on one "HUD" canvas; the level-up button levels up playerXP.
    void Build(PlayerXP& playerXP);

private:
    TextLabel* Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                     glm::vec2 size, float fontSize, const std::string& text, Color color);
    Image* Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
               glm::vec2 size, Color color, float radius);

    Scene& scene;
    const Design& design;
};
