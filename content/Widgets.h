// Placing a UI widget on a new child object: the part every screen-building helper shares.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/ui/TextLabel.h"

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

    // A bold label placed as given: every screen's texts start from it.
    static TextLabel* Text(Scene& scene, GameObject& parent, const std::string& name,
                           const WidgetPlacement& at, float fontSize, const std::string& text, Color color) {
        auto* l = Add<TextLabel>(scene, name, &parent, at);
        l->fontSize = fontSize;
        l->text = text;
        l->color = color;
        l->bold = true;
        return l;
    }

    // A bold label centred in its parent's rect at offset: the panels' captions.
    static TextLabel* Caption(Scene& scene, GameObject& parent, const std::string& name, glm::vec2 offset,
                              glm::vec2 size, float fontSize, const std::string& text, Color color) {
        return Text(scene, parent, name, {.anchor = {0.5f, 0.5f}, .offset = offset, .size = size}, fontSize,
                    text, color);
    }
};
