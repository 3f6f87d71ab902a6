// A named builder of a game object with its children and components: what the scene
// instantiates and the object pool copies. Templates are identified by address, so keep them
// alive as long as anything may instantiate them.
#pragma once
#include <functional>
#include <string>

class GameObject;

struct Template {
    std::string name;
    // Fills the freshly made root (already named after the template): children, components.
    std::function<void(GameObject& root)> build;
};
