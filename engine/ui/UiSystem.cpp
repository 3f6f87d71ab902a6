#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasProjection.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Widget.h"

namespace {
UiSystem* current = nullptr;

template <class T>
T* Working(const GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

// What the layout looks for in a component. Whether a cast to one of these succeeds depends
// only on the component's type, so each type is cast once and the answer is looked up after
// that: drawing asks for every component of every canvas object each frame.
struct Kinds {
    bool known;
    bool widget;
    bool button;
};

Kinds KindsOf(const Component& c) {
    static std::vector<Kinds> bySlot;
    const uint32_t slot = c.TypeSlot();
    if (slot >= bySlot.size()) bySlot.resize(slot + 1, Kinds{false, false, false});
    Kinds& kinds = bySlot[slot];
    if (!kinds.known)
        kinds = Kinds{true, dynamic_cast<const Widget*>(&c) != nullptr,
                      dynamic_cast<const Button*>(&c) != nullptr};
    return kinds;
}
}  // namespace

UiSystem::UiSystem() {
    current = this;
    Touch::SetGuiHook(this);
}

UiSystem::~UiSystem() {
    // A newer UiSystem may have taken over by now, so the pointer and the hook are each cleared
    // only if they still point here.
    if (current == this) current = nullptr;
    if (Touch::GuiHook() == this) Touch::SetGuiHook(nullptr);
}

UiSystem* UiSystem::Current() { return current; }

void UiSystem::Gather(const CameraView* mainView, bool world, bool overlays) {
    roots.clear();
    projections.clear();
    const auto& active = Canvas::Active();
    for (size_t i = 0; i < active.size(); ++i) {
        Canvas* c = active[i];
        if (c->IsWorldSpace() ? !world : !overlays) continue;
        // A canvas inside another is part of the outer one.
        if (c->KeptLayout().InsideAnother(*c)) continue;
        roots.push_back({c, 0.0f, i, glm::mat4(1.0f)});
    }
    // One camera search for all world-space canvases, not one each.
    CameraView fallback;
    if (!mainView && world && !roots.empty()) {
        if (const Camera* main = Camera::Main(roots.front().canvas->GetScene())) {
            fallback = main->View();
            mainView = &fallback;
        }
    }
    projections.reserve(roots.size());
    // World-space canvases mostly share one view: its part of the matrix is worked out once.
    const CameraView* lastView = nullptr;
    glm::mat4 screenFromWorld(1.0f);
    for (Root& r : roots) {
        projections.push_back(r.canvas->Project(mainView));
        const CanvasProjection& p = projections.back();
        if (p.world) {
            if (!lastView || std::memcmp(lastView, &p.view, sizeof(CameraView)) != 0) {
                screenFromWorld = CanvasProjection::ScreenFromWorld(p.view);
                lastView = &p.view;
            }
            r.screenFromCanvas = screenFromWorld * p.canvasToWorld;
        } else {
            r.screenFromCanvas = p.ScreenFromCanvas();
        }
        r.depth = (r.screenFromCanvas * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)).z;
    }
    // Back to front: world-space canvases far to near, then overlays by sort order. An
    // insertion sort keeps equals in order as a stable sort does, without its buffer: there
    // are a few dozen canvases at most.
    const auto before = [&](size_t a, size_t b) {
        const Root &x = roots[a], &y = roots[b];
        const bool xw = x.canvas->IsWorldSpace(), yw = y.canvas->IsWorldSpace();
        if (xw != yw) return xw;
        if (xw && x.depth != y.depth) return x.depth > y.depth;
        if (x.canvas->sortOrder != y.canvas->sortOrder) return x.canvas->sortOrder < y.canvas->sortOrder;
        return x.order < y.order;
    };
    order.resize(roots.size());
    for (size_t i = 0; i < order.size(); ++i) {
        size_t k = i;
        for (; k > 0 && before(i, order[k - 1]); --k) order[k] = order[k - 1];
        order[k] = i;
    }
}

void UiSystem::Collect(const CameraView* mainView, bool world, bool overlays) {
    entries.clear();
    Gather(mainView, world, overlays);
    for (size_t i : order) {
        if (!projections[i].visible) continue;
        Canvas& canvas = *roots[i].canvas;
        CollectObject(canvas.GetGameObject(), canvas, projections[i], roots[i].screenFromCanvas,
                      canvas.LocalRect(), true, Looks{Color::White(), false, 1.0f, glm::vec2(0.0f)});
    }
}

void UiSystem::CollectObject(GameObject* object, Canvas& canvas, const CanvasProjection& projection,
                             const glm::mat4& toScreen, const Rect& parentRect, bool isRoot, Looks looks) {
    if (!object->ActiveInHierarchy()) return;
    // One look at the components: this runs for every object of every canvas each drawn frame.
    Widget* owner = nullptr;
    const Button* button = nullptr;
    int widgetCount = 0;
    const Transform* transform = object->GetTransform();
    for (const auto& c : object->Components()) {
        if (c.get() == transform) continue;
        const Kinds kinds = KindsOf(*c);
        if (kinds.widget) {
            if (!owner) owner = static_cast<Widget*>(c.get());
            ++widgetCount;
        } else if (kinds.button) {
            const auto* b = static_cast<const Button*>(c.get());
            if (!button && b->IsActiveAndEnabled()) button = b;
        }
    }
    glm::mat4 m = toScreen;
    Rect rect = parentRect;
    if (!isRoot) {
        if (owner) owner->ApplyLayout(parentRect);
        m = toScreen * CanvasProjection::LocalMatrix(*transform);
        rect = owner ? owner->ResolvedRect() : Rect{};
    }
    const Rect screen = CanvasProjection::ScreenBounds(m, rect);
    if (button) {
        if (!button->interactable) {
            looks.greyed = true;
            looks.tint = looks.tint * button->disabledTint;
        } else if (const float k = button->DisplayScale(); button->pressed || k != 1.0f) {
            // Scale the subtree about the button's centre as it is already shown.
            if (button->pressed) looks.tint = looks.tint * button->pressedTint;
            const glm::vec2 centre = screen.Center() * looks.scale + looks.shift;
            looks.scale *= k;
            looks.shift = looks.shift * k + centre * (1.0f - k);
        }
    }
    if (widgetCount > 0) {
        const glm::vec2 middle = rect.Center();
        const float depth = (m * glm::vec4(middle, 0.0f, 1.0f)).z;
        if (!projection.world || projection.view.InDepthRange(depth)) {
            const float ppu = CanvasProjection::PixelsPerUnit(m);
            const Entry entry{owner, object,     &canvas,      screen,      ppu,
                              depth, looks.tint, looks.greyed, looks.scale, looks.shift};
            if (widgetCount == 1) {
                if (owner->IsActiveAndEnabled()) entries.push_back(entry);
            } else {
                for (const auto& c : object->Components()) {
                    if (!KindsOf(*c).widget) continue;
                    auto* w = static_cast<Widget*>(c.get());
                    if (!w->IsActiveAndEnabled()) continue;
                    entries.push_back(entry);
                    entries.back().widget = w;
                }
            }
        }
    }
    // The canvas's children are laid out in its safe area; the canvas object covers it all.
    const Rect childParent = isRoot ? canvas.LayoutRect() : rect;
    for (Transform* child : transform->Children())
        CollectObject(child->GetGameObject(), canvas, projection, m, childParent, false, looks);
}

void UiSystem::CollectHits() {
    Gather(nullptr, true, true);
    hitLayers.clear();
    for (size_t i : order) {
        if (!projections[i].visible) continue;
        Canvas& canvas = *roots[i].canvas;
        hitLayers.push_back(
            {&canvas, &canvas.KeptLayout().Place(canvas, projections[i], roots[i].screenFromCanvas)});
    }
}

UiSystem::Hit UiSystem::HitTest(glm::vec2 p) {
    CollectHits();
    Hit hit;
    for (auto layer = hitLayers.rbegin(); layer != hitLayers.rend(); ++layer) {
        const GameObject* top = layer->canvas->GetGameObject();
        for (auto it = layer->placed->rbegin(); it != layer->placed->rend(); ++it) {
            if (!it->widget->raycastTarget || !it->screen.Contains(p)) continue;
            if (!hit.widget) hit.widget = it->widget;
            Button* button = nullptr;
            Selectable* selectable = nullptr;
            for (GameObject* o = it->object; o; o = o->Parent()) {
                button = Working<Button>(*o);
                selectable = Working<Selectable>(*o);
                if (button || selectable || o == top) break;
            }
            if (!button && !selectable) return hit;  // a plain widget: it blocks
            if (selectable || button->interactable) {
                hit.button = button && button->interactable ? button : nullptr;
                hit.selectable = selectable;
                return hit;
            }
            // A greyed-out button lets the press through to what lies behind it.
        }
    }
    return hit;
}

bool UiSystem::IsOverGui(glm::vec2 screenPosition) { return HitTest(screenPosition).widget != nullptr; }

std::vector<bool> UiSystem::AreOverGui(const std::vector<glm::vec2>& points) {
    std::vector<bool> over(points.size(), false);
    if (points.empty()) return over;
    CollectHits();
    // HitTest's front-most raycast target, whichever it is: any one under the point will do.
    for (size_t i = 0; i < points.size(); ++i)
        for (const HitLayer& layer : hitLayers) {
            for (const CanvasLayout::Placed& e : *layer.placed)
                if (e.widget->raycastTarget && e.screen.Contains(points[i])) {
                    over[i] = true;
                    break;
                }
            if (over[i]) break;
        }
    return over;
}

bool UiSystem::SelectAt(Finger& finger) {
    Selectable* s = HitTest(finger.ScreenPosition()).selectable;
    if (!s) return false;
    s->Select(finger);
    return true;
}

void UiSystem::DrawEntries(RenderContext& ctx, bool world) {
    UiPainter painter(ctx.list);
    for (const Entry& e : entries) {
        if (e.canvas->IsWorldSpace() != world) continue;
        ctx.list.SetDepth(world ? e.depth : -static_cast<float>(e.canvas->sortOrder));
        const float s = e.feedbackScale;
        const Rect r{e.screen.x * s + e.feedbackShift.x, e.screen.y * s + e.feedbackShift.y,
                     e.screen.width * s, e.screen.height * s};
        // Font sizes and radii take the feedback scale too, so they shrink with the rect: 2 pixels
        // per unit at scale 0.9 becomes 1.8.
        painter.SetWidget(r, e.pixelsPerUnit * s);
        painter.SetTint(e.tint, e.greyed);
        // Draw must not hit-test: that would rebuild the entries this loop is walking.
        e.widget->Draw(painter);
    }
}

void UiSystem::KeepTouchOnScreen(const RenderContext& ctx) {
    // The frame is the screen: keep touch (and with it the overlays' layout) on its size.
    if (Touch::ScreenSize() != ctx.screenSize)
        Touch::SetScreen(ctx.screenSize, Touch::PixelsPerPoint(), Touch::Dpi());
}

void UiSystem::Upkeep(RenderContext& ctx) {
    KeepTouchOnScreen(ctx);
    // The layout drawing would do (the same canvases, the same widgets), without placing
    // anything on the screen; a canvas redoes only what changed since its last layout.
    for (Canvas* c : Canvas::Active()) {
        CanvasLayout& layout = c->KeptLayout();
        if (layout.InsideAnother(*c)) continue;
        // Only a world-space canvas with no camera to go by is unseen.
        if (c->IsWorldSpace() && !ctx.camera && !c->Project().visible) continue;
        layout.LayOut(*c);
    }
}

void UiSystem::DrawWorld(RenderContext& ctx) {
    KeepTouchOnScreen(ctx);
    Collect(ctx.camera ? &ctx.view : nullptr, true, false);
    DrawEntries(ctx, true);
}

void UiSystem::DrawOverlay(RenderContext& ctx) {
    Collect(nullptr, false, true);
    DrawEntries(ctx, false);
}

void UiSystem::RefreshPressed() {
    // Presses whose button is gone are dropped first, because the loops below use p.button
    // unchecked.
    std::erase_if(presses, [](const Press& p) { return !p.button; });
    // All are cleared before any is set, so with two fingers on one button the one that slid off
    // can't undo the one still on it. The press itself is kept, so sliding back shows the button
    // pressed again.
    for (const Press& p : presses) p.button->SetPressed(false);
    for (const Press& p : presses) {
        const Finger* f = Touch::FindFinger(p.finger);
        if (f && !f->Up() && HitTest(f->ScreenPosition()).button == p.button.Get())
            p.button->SetPressed(true);
    }
}

void UiSystem::FingerDown(Finger& finger) {
    const Hit hit = HitTest(finger.ScreenPosition());
    if (hit.button) {
        presses.push_back({finger.Index(), hit.button});
        hit.button->SetPressed(true);
    }
    if (hit.selectable) hit.selectable->Select(finger);
}

void UiSystem::FingerUpdate(Finger& finger) {
    for (const Press& p : presses)
        if (p.finger == finger.Index()) {
            // One call re-tests every press, so the first match is enough; a finger holding no
            // button costs no hit test here.
            RefreshPressed();
            return;
        }
}

void UiSystem::FingerUp(Finger& finger) {
    const Hit hit = HitTest(finger.ScreenPosition());
    // Clicks wait until presses is up to date, since Click may run code that changes the UI; Ref
    // lets a button destroyed by an earlier click be skipped.
    std::vector<Ref<Button>> clicked;
    for (const Press& p : presses) {
        if (p.finger != finger.Index()) continue;
        if (Button* b = p.button.Get()) {
            b->SetPressed(false);
            if (hit.button == b) clicked.push_back(b);
        }
    }
    std::erase_if(presses, [&](const Press& p) { return p.finger == finger.Index(); });
    // Another finger may still be holding the button just released, so its pressed state is worked
    // out again.
    RefreshPressed();
    for (const Ref<Button>& b : clicked)
        if (Button* button = b.Get()) button->Click();
}
