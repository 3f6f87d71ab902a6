// Runs the UI: hit-testing (which widget is under a point, which button a press goes to),
// presses and releases of buttons, selection of selectables, and drawing every canvas.
//
//     UiSystem ui;             // becomes the touch module's GUI hook
//     render.AddLayer(&ui);    // draws the canvases each frame
//
// Hit-testing walks the active canvases front to back (overlays over world-space canvases,
// higher sortOrder first; within a canvas, later in the hierarchy first) and stops at the
// first raycast target under the point. That widget routes the press to the nearest Button or
// Selectable at or above it on its canvas. A button that is not interactable (or inactive, or
// disabled) takes no press: the search goes on behind it. A raycast target with neither
// blocks the press. Anything hit counts as over the GUI.
//
// A button is pressed by a finger that goes down on it and clicked when that finger is lifted
// while the button is still the one under it. A finger that goes down on a selectable selects
// it until lifted. The UI hears each finger before the game's listeners do.
//
// Drawing keeps the touch module's screen size equal to the frame's, so what is hit is what
// was drawn.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/TouchGuiHook.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderLayer.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasProjection.h"

class Button;
class Canvas;
class DrawList;
class GameObject;
class Selectable;
class Widget;
struct CameraView;

class UiSystem : public TouchGuiHook, public RenderLayer {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The UI system installed last and still alive, if any.
    [[nodiscard]] static UiSystem* Current();

    // Where a press at a screen point goes.
    struct Hit {
        Widget* widget = nullptr;          // the front-most raycast target under the point
        Button* button = nullptr;          // the interactable button it routes to
        Selectable* selectable = nullptr;  // the selectable it routes to
    };
    [[nodiscard]] Hit HitTest(glm::vec2 screenPosition);
    [[nodiscard]] bool IsOverGui(glm::vec2 screenPosition) override;
    // IsOverGui for many points with one layout of the canvases: for callers that ask about
    // many points and change nothing in between (a bot looking for a spot clear of the UI).
    [[nodiscard]] std::vector<bool> AreOverGui(const std::vector<glm::vec2>& screenPositions);

    // Selects the selectable under the finger for that finger; false when there is none.
    // Fingers going down select on their own; this is for code that decides by itself.
    bool SelectAt(Finger& finger);

    // World-space canvases into the world pass at their widgets' depths; overlays into the
    // overlay pass, z = -sortOrder.
    void DrawWorld(RenderContext& ctx) override;
    void DrawOverlay(RenderContext& ctx) override;
    // A frame not drawn: the touch screen size and every canvas's layout as drawing keeps them.
    void Upkeep(RenderContext& ctx) override;

    void FingerDown(Finger& finger) override;
    void FingerUpdate(Finger& finger) override;
    void FingerUp(Finger& finger) override;

private:
    // One widget as laid out this pass, with what the buttons above it do to its looks.
    struct Entry {
        Widget* widget;
        GameObject* object;
        Canvas* canvas;
        Rect screen;
        float pixelsPerUnit;
        float depth;
        Color tint;
        bool greyed;
        float feedbackScale;  // press feedback: screen' = screen * scale + shift
        glm::vec2 feedbackShift;
    };
    struct Press {
        int finger;
        Ref<Button> button;
    };
    struct Looks {
        Color tint;
        bool greyed;
        float scale;
        glm::vec2 shift;
    };

    // The root canvases to show, their projections and their order back to front: world-space
    // ones seen through mainView when given, overlays only when overlays is set, or both.
    void Gather(const CameraView* mainView, bool world, bool overlays);
    // Lays out and lists the widgets of the gathered canvases with their looks, for drawing.
    void Collect(const CameraView* mainView, bool world, bool overlays);
    // The widgets a touch can hit, back to front, from the canvases' kept layouts.
    void CollectHits();
    void CollectObject(GameObject* object, Canvas& canvas, const CanvasProjection& projection,
                       const glm::mat4& toScreen, const Rect& parentRect, bool isRoot, Looks looks);
    void DrawEntries(RenderContext& ctx, bool world);
    static void KeepTouchOnScreen(const RenderContext& ctx);
    void RefreshPressed();

    struct Root {
        Canvas* canvas;
        float depth;
        size_t order;
        glm::mat4 screenFromCanvas;
    };
    std::vector<Root> roots;  // these and the two below: Collect's buffers, kept between calls
    std::vector<CanvasProjection> projections;
    std::vector<size_t> order;
    std::vector<Entry> entries;
    std::vector<Press> presses;
    struct HitLayer {
        Canvas* canvas;
        const std::vector<CanvasLayout::Placed>* placed;
    };
    std::vector<HitLayer> hitLayers;  // CollectHits's, back to front
};
