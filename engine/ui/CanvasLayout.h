// One root canvas's widgets laid out and placed on the screen, kept from one pass to the next
// so that a still UI costs a look at its widgets, not a new layout, on every hit test.
//
// The hierarchy below the canvas is walked again only when the canvas object's
// HierarchyVersion moves. A widget is laid out again only when its layout fields, its
// transform or something above it changed, and placed on the screen again only when that or
// the canvas's projection changed. Layout is idempotent (a second pass over unchanged inputs
// writes what the first one wrote), so skipping the unchanged leaves the widgets, their
// transforms and the screen rects exactly as a full pass would, bit for bit: the parts redone
// are computed the same way, in the same order.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/render/Rect.h"

class Canvas;
class GameObject;
class Transform;
class Widget;
struct CanvasProjection;

class CanvasLayout {
public:
    // An active and enabled widget where it is on the screen.
    struct Placed {
        Widget* widget;
        GameObject* object;
        Rect screen;
    };

    // Brings the layout of canvas's active objects up to date.
    void LayOut(Canvas& canvas);
    // LayOut, then the active widgets on the screen through projection (whose
    // ScreenFromCanvas() the caller has at hand), back to front (later in the hierarchy
    // later); world-space ones outside the view's depth range are left out.
    [[nodiscard]] const std::vector<Placed>& Place(Canvas& canvas, const CanvasProjection& projection,
                                                   const glm::mat4& screenFromCanvas);
    // Whether the canvas sits inside another one (and so is part of that one), as of the
    // objects above it now; asked again only when one of them changed.
    [[nodiscard]] bool InsideAnother(const Canvas& canvas);

private:
    // An active object of the canvas, parents before children (the canvas object first).
    struct Node {
        GameObject* object;
        Transform* transform;
        Widget* owner;  // the widget that lays it out, or nullptr
        uint32_t parent;
        uint32_t firstWidget;  // its active and enabled widgets in `widgets`
        uint32_t widgetCount;
    };
    // What a node's layout and placement read of it, compared bit for bit.
    struct Inputs {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        glm::vec2 anchorMin, anchorMax, pivot, size, offset;
        glm::vec2 appliedPosition, resolvedSize;  // what the widget's last layout left
    };
    // What a node's placement depends on: the view's depth range matters in world space only.
    struct Placement {
        glm::mat4 screenFromCanvas;
        float nearClip, farClip;
        bool world;
    };

    void Build(Canvas& canvas);
    void Walk(GameObject* object, uint32_t parent);
    [[nodiscard]] static Inputs Read(const Node& node);
    [[nodiscard]] static bool Unchanged(const Node& node, const Inputs& was);

    struct Above {
        const GameObject* object;
        uint64_t version;
    };
    std::vector<Above> above;  // what InsideAnother last looked at, nearest first
    bool insideAnother = false;

    const GameObject* root = nullptr;
    uint64_t version = 0;
    Rect localRect, layoutRect;
    std::vector<Node> nodes;
    std::vector<Widget*> widgets;
    // Per node: the inputs after its last layout, its resolved rect (the canvas's LocalRect for
    // the canvas object), laid out since its last placement, its screen matrix, rect and depth.
    std::vector<Inputs> inputs;
    std::vector<Rect> rects;
    std::vector<uint8_t> moved;
    std::vector<uint8_t> dirty;  // LayOut's: laid out in this call
    std::vector<glm::mat4> toScreen;
    std::vector<Rect> screens;
    std::vector<float> depths;
    bool placedOnce = false;
    Placement placement{};
    std::vector<Placed> placed;
};
