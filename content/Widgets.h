// Placing a UI widget on a new child object: the part every screen-building helper shares.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Where a widget sits in its parent's rect; the defaults are the widget's own.
struct WidgetPlacement {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

class Widgets {
public:
    // A new object under parent (or at the scene root) carrying one W, placed as given.
    template <class W>
    static W* Add(Scene& scene, const std::string& name, GameObject* parent, const WidgetPlacement& at) {
        GameObject* o = scene.CreateObject(name, parent);
        auto* widget = o->AddComponent<W>();
        widget->SetAnchor(at.anchor);
        widget->pivot = at.pivot;
        widget->offset = at.offset;
        widget->size = at.size;
        return widget;
    }
};
