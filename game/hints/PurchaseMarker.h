// The marker at the top or bottom edge of the screen that points to a purchase the player can
// afford but cannot see: an arrow and a coin towards the nearest such miner's buy or upgrade
// button. Tapping it glides the camera until that button is in view (within the scroll's
// bounds); a finger on the play field takes the camera back. Runs after the frame's updates,
// once the scroll has moved the camera.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class Camera;
class CameraScroll;
class TextLabel;
class Transform;
class Widget;

class PurchaseMarker : public Component {
public:
    static constexpr const char* UP_TEXT = "\u25B2 <sprite=0>";
    static constexpr const char* DOWN_TEXT = "<sprite=0> \u25BC";

    // The marker's widget (moved to the edge the purchase lies at) and its arrow label; the
    // marker's button press is bound to GlideToTarget.
    Ref<Widget> tab;
    Ref<TextLabel> label;
    // Canvas-unit offsets of the tab from the top and from the bottom edge (y toward the middle).
    float topOffset = -380.0f;
    float bottomOffset = 320.0f;
    // Share of the half view height inside which a button counts as seen: the HUD's bars cover
    // the rest.
    float edgeShare = 0.8f;
    float glideSmoothTime = 0.35f;

    void Start() override;
    void LateUpdate() override;

    void GlideToTarget();

    // The button pointed at now, or nullptr when the marker is hidden.
    [[nodiscard]] Button* Target() const { return target.Get(); }
    // Whether the target lies above the view (else below).
    [[nodiscard]] bool PointsUp() const { return pointsUp; }
    [[nodiscard]] bool Gliding() const { return gliding; }

private:
    void Rescan();
    [[nodiscard]] Button* Nearest(float camY, float half) const;
    void Place(bool up);
    void Glide(Transform& view, float camY);

    static constexpr float SCAN_SECONDS = 0.5f;
    Ref<Camera> camera;
    Ref<CameraScroll> scroll;
    std::vector<Ref<Button>> purchases;
    Ref<Button> target;
    Ref<Button> glideTarget;
    float sinceScan = SCAN_SECONDS;
    float glideVelocity = 0.0f;
    bool pointsUp = false;
    bool gliding = false;
};
