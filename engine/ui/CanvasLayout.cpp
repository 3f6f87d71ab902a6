/*
 * Flattens a canvas's active objects into arrays with parents before children, so one forward loop
 * can lay out or place a node from its parent's finished result. LayOut compares each node's
 * inputs with those saved after its last layout, and redoes the changed nodes and what lies below
 * them. Its moved flags add up over calls until Place, which runs LayOut first, recomputes the
 * flagged matrices and bounds and clears the flags. Build starts all of this afresh when the
 * hierarchy's version moves.
 */
#include "engine/ui/CanvasLayout.h"

#include <cmath>
#include <cstring>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasProjection.h"
#include "engine/ui/Widget.h"

namespace {
// The bits in which two values differ: none when they are the same bit for bit, as Transform
// compares its values. Component by component on values, not over memory: a look at every
// node of every canvas several times a frame should cost no library call and no copy.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);  // std::bit_cast, which the browser build's library lacks
    return u;
}
// XOR is zero only for identical bit patterns, so unlike with ==, a NaN matches the same NaN and
// 0.0 differs from -0.0.
uint32_t Differ(float a, float b) { return Bits(a) ^ Bits(b); }
uint32_t Differ(glm::vec2 a, glm::vec2 b) { return Differ(a.x, b.x) | Differ(a.y, b.y); }
uint32_t Differ(glm::vec3 a, glm::vec3 b) { return Differ(a.x, b.x) | Differ(a.y, b.y) | Differ(a.z, b.z); }
uint32_t Differ(glm::quat a, glm::quat b) {
    return Differ(a.x, b.x) | Differ(a.y, b.y) | Differ(a.z, b.z) | Differ(a.w, b.w);
}
uint32_t Differ(const Rect& a, const Rect& b) {
    return Differ(a.x, b.x) | Differ(a.y, b.y) | Differ(a.width, b.width) | Differ(a.height, b.height);
}
uint32_t Differ(const glm::mat4& a, const glm::mat4& b) {
    uint32_t differ = 0;
    for (int i = 0; i < 4; ++i)
        differ |= Differ(glm::vec2(a[i]), glm::vec2(b[i])) | Differ(a[i].z, b[i].z) | Differ(a[i].w, b[i].w);
    return differ;
}

template <class V>
bool Same(const V& a, const V& b) {
    return Differ(a, b) == 0;
}
}  // namespace

void CanvasLayout::Build(Canvas& canvas) {
    root = canvas.GetGameObject();
    version = root->HierarchyVersion();
    nodes.clear();
    widgets.clear();
    Walk(canvas.GetGameObject(), 0);
    const size_t n = nodes.size();
    inputs.resize(n);
    rects.resize(n);
    moved.assign(n, 1);
    dirty.resize(n);
    toScreen.resize(n);
    screens.resize(n);
    depths.resize(n);
    // Makes the next Place refill placed, whose entries still point at the widgets of the previous
    // walk.
    placedOnce = false;
}

// Pre-order: a canvas with children A (child A1) and B gives nodes 0 canvas, 1 A, 2 A1, 3 B with
// parents 0, 0, 1, 0. An object's widgets are pushed before its children are entered, so they stay
// contiguous in widgets.
void CanvasLayout::Walk(GameObject* object, uint32_t parent) {
    Node node{object, object->GetTransform(), nullptr, parent, static_cast<uint32_t>(widgets.size()), 0};
    for (const auto& c : object->Components()) {
        auto* w = ComponentCast<Widget>(c.get());
        if (!w) continue;
        // The first widget lays the object out even while disabled; it is then only left out of
        // the widgets to place.
        if (!node.owner) node.owner = w;
        if (w->IsActiveAndEnabled()) widgets.push_back(w);
    }
    node.widgetCount = static_cast<uint32_t>(widgets.size()) - node.firstWidget;
    const auto self = static_cast<uint32_t>(nodes.size());
    nodes.push_back(node);
    for (Transform* child : node.transform->Children())
        if (GameObject* o = child->GetGameObject(); o->ActiveInHierarchy()) Walk(o, self);
}

bool CanvasLayout::Unchanged(const Node& node, const Inputs& was) {
    const Transform& t = *node.transform;
    uint32_t differ = Differ(t.GetLocalPosition(), was.position) |
                      Differ(t.GetLocalRotation(), was.rotation) | Differ(t.GetLocalScale(), was.scale);
    // appliedPosition and resolvedSize are results of a layout, compared too so that one run
    // elsewhere, as UiSystem::CollectObject does, is noticed if it left something different.
    if (const Widget* w = node.owner)
        differ |= Differ(w->anchorMin, was.anchorMin) | Differ(w->anchorMax, was.anchorMax) |
                  Differ(w->pivot, was.pivot) | Differ(w->size, was.size) | Differ(w->offset, was.offset) |
                  Differ(w->appliedPosition, was.appliedPosition) | Differ(w->resolvedSize, was.resolvedSize);
    // A NaN position is not a settled layout: a full pass would fold it into the offset.
    return differ == 0 && !std::isnan(was.position.x) && !std::isnan(was.position.y);
}

CanvasLayout::Inputs CanvasLayout::Read(const Node& node) {
    Inputs in{};
    in.position = node.transform->GetLocalPosition();
    in.rotation = node.transform->GetLocalRotation();
    in.scale = node.transform->GetLocalScale();
    if (const Widget* w = node.owner) {
        in.anchorMin = w->anchorMin;
        in.anchorMax = w->anchorMax;
        in.pivot = w->pivot;
        in.size = w->size;
        in.offset = w->offset;
        in.appliedPosition = w->appliedPosition;
        in.resolvedSize = w->resolvedSize;
    }
    return in;
}

void CanvasLayout::LayOut(Canvas& canvas) {
    const GameObject* object = canvas.GetGameObject();
    const bool rebuilt = object != root || object->HierarchyVersion() != version || nodes.empty();
    if (rebuilt) Build(canvas);
    const Rect local = canvas.LocalRect(), layout = canvas.LayoutRect();
    // The canvas object's own transform is not compared: it reaches the screen through the
    // projection, not the layout.
    dirty[0] = rebuilt || !Same(local, localRect) || !Same(layout, layoutRect);
    localRect = local;
    layoutRect = layout;
    rects[0] = local;
    if (dirty[0]) moved[0] = 1;
    for (size_t i = 1; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        // dirty[node.parent] already holds this call's answer, as a parent's index is below its
        // child's.
        const bool again = dirty[node.parent] != 0 || !Unchanged(node, inputs[i]);
        dirty[i] = again ? 1 : 0;
        if (!again) continue;
        moved[i] = 1;
        if (node.owner) node.owner->ApplyLayout(node.parent == 0 ? layoutRect : rects[node.parent]);
        // An object without a widget hands its children a default Rect, not the rect of its own
        // parent.
        rects[i] = node.owner ? node.owner->ResolvedRect() : Rect{};
        // Read after ApplyLayout, which can write the transform; values from before it would make
        // the node look changed on the next call.
        inputs[i] = Read(node);
    }
}

bool CanvasLayout::InsideAnother(const Canvas& canvas) {
    // Up the transforms: the way to an object's parent that needs no call.
    size_t k = 0;
    bool same = true;
    for (const Transform* t = canvas.GetTransform()->GetParent(); t && same; t = t->GetParent(), ++k) {
        const GameObject* o = t->GetGameObject();
        same = k < above.size() && above[k].object == o && above[k].version == o->HierarchyVersion();
    }
    // The length check catches a shortened chain: with three objects kept and two now above, the
    // loop matches both and ends with k at 2.
    if (same && k == above.size()) return insideAnother;
    above.clear();
    insideAnother = false;
    for (const Transform* t = canvas.GetTransform()->GetParent(); t; t = t->GetParent()) {
        const GameObject* o = t->GetGameObject();
        // The walk goes on past a canvas it finds, so that above holds the whole chain; a partial
        // one would fail the check on each call. A disabled outer canvas counts too.
        above.push_back({o, o->HierarchyVersion()});
        for (const auto& c : o->Components())
            if (ComponentCast<Canvas>(c.get())) insideAnother = true;
    }
    return insideAnother;
}

const std::vector<CanvasLayout::Placed>& CanvasLayout::Place(Canvas& canvas,
                                                             const CanvasProjection& projection,
                                                             const glm::mat4& screenFromCanvas) {
    LayOut(canvas);
    const Placement now{screenFromCanvas, projection.view.nearClip, projection.view.farClip,
                        projection.world};
    const bool reprojected =
        !placedOnce || !Same(now.screenFromCanvas, placement.screenFromCanvas) ||
        now.world != placement.world ||
        (now.world && (!Same(now.nearClip, placement.nearClip) || !Same(now.farClip, placement.farClip)));
    bool any = reprojected;
    for (size_t i = 0; i < nodes.size() && !any; ++i) any = moved[i] != 0;
    // Callers may hold on to this vector, as UiSystem's hit layers do; a later Place that finds a
    // change refills it in place.
    if (!any) return placed;
    placement = now;
    placedOnce = true;
    placed.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        if (reprojected || moved[i]) {
            // A node moves with its parent: LayOut marks the whole subtree below a change.
            const glm::mat4 m = i == 0
                                    ? now.screenFromCanvas
                                    : toScreen[node.parent] * CanvasProjection::LocalMatrix(*node.transform);
            toScreen[i] = m;
            screens[i] = CanvasProjection::ScreenBounds(m, rects[i]);
            const glm::vec2 middle = rects[i].Center();
            depths[i] = (m * glm::vec4(middle, 0.0f, 1.0f)).z;
            moved[i] = 0;
        }
        if (node.widgetCount == 0) continue;
        // Drops this object's widgets only: its matrix is already up to date, and its children are
        // tested by their own depths.
        if (now.world && !projection.view.InDepthRange(depths[i])) continue;
        for (uint32_t k = 0; k < node.widgetCount; ++k)
            placed.push_back({widgets[node.firstWidget + k], node.object, screens[i]});
    }
    return placed;
}
