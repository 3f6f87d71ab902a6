// Base of everything placed on a canvas: a rect laid out against its parent's rect, the way a
// phone UI is anchored. anchorMin/anchorMax pick a point (equal) or a span (different) of the
// parent rect (0,0 bottom-left, 1,1 top-right); the rect is that span plus `size`; `pivot` is
// the rect's own reference point and `offset` puts it from the anchor point, in canvas units,
// y up. The parent rect is the parent object's widget, the canvas's layout rect (its safe
// area) when the parent is the canvas object, or an empty rect at the parent's origin otherwise. A widget on
// the canvas object itself covers the canvas.
//
// The layout drives the object's transform (its local x and y) and reads it back: moving the
// transform, as the pool or game code does, moves `offset` by as much. One widget per object;
// a second one on the same object is drawn in the first one's rect.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

class Canvas;
class GameObject;
class UiPainter;

class Widget : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 offset{0.0f, 0.0f};
    // Whether it is hit by touches: it then counts for IsOverGui and routes presses to the
    // button or selectable it belongs to, and it hides what lies behind it from them.
    bool raycastTarget = false;

    void SetAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Fills the parent rect, inset by margin canvas units on every side.
    void Stretch(float margin = 0.0f);

    // The nearest canvas at or above this object, or nullptr.
    [[nodiscard]] Canvas* GetCanvas() const;
    // The resolved rect in the object's local space (min corner and size, y up).
    [[nodiscard]] Rect GetLocalRect();
    // The rect on the screen in pixels (origin top-left, y down): the bounds of its corners.
    [[nodiscard]] Rect ScreenRect();
    [[nodiscard]] bool ContainsScreenPoint(glm::vec2 screenPoint) {
        return ScreenRect().Contains(screenPoint);
    }

    // Draws into painter.Target(); the painter knows the rect, scale and tint to use.
    virtual void Draw(UiPainter& /*painter*/) {}

    // Layout against a parent rect given in the parent's local space: takes a transform move
    // into `offset`, writes the transform, resolves the rect. The UI calls it before drawing
    // and hit-testing; ScreenRect() calls it up the chain.
    void ApplyLayout(const Rect& parentRect);
    // The rect resolved by the last layout, in local space.
    [[nodiscard]] Rect ResolvedRect() const {
        return {-pivot.x * resolvedSize.x, -pivot.y * resolvedSize.y, resolvedSize.x, resolvedSize.y};
    }

    // The widget that lays an object out: its first one, or nullptr.
    [[nodiscard]] static Widget* LayoutOwner(const GameObject& object);

private:
    friend class CanvasLayout;  // checks that no layout ran since its own
    glm::vec2 resolvedSize{0.0f};
    glm::vec2 appliedPosition{0.0f};
};
