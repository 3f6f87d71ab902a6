/*
 * Resolves a widget's rect from its anchors, pivot, size and offset, and maps it to the screen.
 * ApplyLayout does the arithmetic for one widget against a given parent rect; GetLocalRect and
 * ScreenRect run it from just below the canvas down to this object, passing each resolved rect on
 * as the next parent. Both queries therefore write transforms along that chain.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

void Widget::Stretch(float margin) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // Size is added to the anchored span, so a parent 200 wide with margin 10 gives 200 - 20 =
    // 180.
    size = {-2.0f * margin, -2.0f * margin};
    offset = {0.0f, 0.0f};
}

Canvas* Widget::GetCanvas() const { return GetGameObject()->GetComponentInParent<Canvas>(); }

Widget* Widget::LayoutOwner(const GameObject& object) { return object.GetComponent<Widget>(); }

void Widget::ApplyLayout(const Rect& parent) {
    Transform* t = GetTransform();
    const glm::vec3 local = t->GetLocalPosition();
    // Whatever moved the transform since the last layout moved the widget.
    if (local.x != appliedPosition.x || local.y != appliedPosition.y)
        offset += glm::vec2(local.x, local.y) - appliedPosition;
    const glm::vec2 parentMin(parent.x, parent.y), parentSize(parent.width, parent.height);
    const glm::vec2 anchorLo = parentMin + anchorMin * parentSize;
    const glm::vec2 anchorHi = parentMin + anchorMax * parentSize;
    // A negative size larger than the span would turn the rect inside out, so each side stops at
    // zero.
    resolvedSize = glm::max(anchorHi - anchorLo + size, glm::vec2(0.0f));
    // With parent x 0 and width 200, both anchors 0.5 and offset 10, x is 100 + 0 + 10 = 110.
    const glm::vec2 position = anchorLo + (anchorHi - anchorLo) * pivot + offset;
    t->SetLocalPosition({position.x, position.y, local.z});
    // Remembered so the next call can tell an outside move from its own write.
    appliedPosition = position;
}

namespace {
// The objects from just below the canvas object down to object, top first.
void ChainBelow(GameObject* object, const GameObject* top, std::vector<GameObject*>& out) {
    for (GameObject* o = object; o && o != top; o = o->Parent()) out.push_back(o);
    std::reverse(out.begin(), out.end());
}
}  // namespace

Rect Widget::GetLocalRect() {
    Canvas* canvas = GetCanvas();
    if (!canvas) return ResolvedRect();
    GameObject* top = canvas->GetGameObject();
    if (GetGameObject() == top) return canvas->LocalRect();
    std::vector<GameObject*> chain;
    ChainBelow(GetGameObject(), top, chain);
    Rect parent = canvas->LayoutRect();
    for (GameObject* o : chain) {
        Widget* owner = LayoutOwner(*o);
        if (owner) owner->ApplyLayout(parent);
        parent = owner ? owner->ResolvedRect() : Rect{};
    }
    return parent;
}

Rect Widget::ScreenRect() {
    Canvas* canvas = GetCanvas();
    if (!canvas) return {};
    const CanvasProjection projection = canvas->Project();
    if (!projection.visible) return {};
    GameObject* top = canvas->GetGameObject();
    if (GetGameObject() == top)
        return CanvasProjection::ScreenBounds(projection.ScreenFromCanvas(), canvas->LocalRect());
    std::vector<GameObject*> chain;
    ChainBelow(GetGameObject(), top, chain);
    Rect parent = canvas->LayoutRect();
    glm::mat4 toScreen = projection.ScreenFromCanvas();
    for (GameObject* o : chain) {
        Widget* owner = LayoutOwner(*o);
        if (owner) owner->ApplyLayout(parent);
        // Must follow ApplyLayout, which has just written this object's position into the
        // transform read here.
        toScreen = toScreen * CanvasProjection::LocalMatrix(*o->GetTransform());
        parent = owner ? owner->ResolvedRect() : Rect{};
    }
    return CanvasProjection::ScreenBounds(toScreen, parent);
}
