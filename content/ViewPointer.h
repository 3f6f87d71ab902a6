// A HUD tab that points to a part of the world out of view ("▲ SHOP" while the building is
// above the screen, "▼ MINE" while the collect tray is below it) and, when tapped, glides the
// camera there within the scroll's bounds. It only moves the camera while the scroll is at
// rest and no finger drags it, so it never fights the player's own scrolling.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Camera;
class CameraScroll;
class Transform;

class ViewPointer : public Component {
public:
    // The point to bring into view, and whether it lies above (true) or below the view.
    Ref<Transform> target;
    bool above = true;
    // The tab object shown and hidden; its button's press is bound to GlideToTarget.
    Ref<GameObject> tab;
    // Share of the half view height kept clear at the edge the target lies at (the HUD's bars).
    float edgeShare = 0.72f;
    // Where the target should sit, as a share of the half view height from the centre.
    float restShare = 0.2f;
    float glideSmoothTime = 0.35f;

    void Start() override;
    void LateUpdate() override;

    void GlideToTarget();
    [[nodiscard]] bool Gliding() const { return gliding; }

private:
    [[nodiscard]] float HalfHeight() const;

    Ref<Camera> camera;
    Ref<CameraScroll> scroll;
    bool gliding = false;
    float glideVelocity = 0.0f;
};
