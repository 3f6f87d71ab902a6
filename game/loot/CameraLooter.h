// Touch looting: a finger that goes down on the collect area's floor arms a looting touch, and
// while it lasts every frame sweeps a sphere along the finger's camera ray and collects every
// loot piece it hits. While a looting touch is active the camera scroll and the fever taps
// stand still (CanMove). Any finger going up ends the touch; the last finger down decides it.
// Expects a main camera in the scene when it starts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Ray.h"

class Camera;
class Finger;

class CameraLooter : public Component {
public:
    // The scene's looter; throws "CameraLooter is missing!" when there is none.
    [[nodiscard]] static CameraLooter& Instance();

    // Layers the sweep hits: "Lootable".
    LayerMask lootableLayer;
    // Layers a finger must go down on to start looting: the collect area's floor.
    LayerMask bottomLayer;
    // Radius of the swept sphere, world units.
    float sphereRange = 0.0f;

    // False while a looting touch is active.
    [[nodiscard]] bool CanMove() const { return !canLoot; }
    [[nodiscard]] const Ray& CameraRay() const { return cameraRay; }

    // Subscribes to the finger events and takes the main camera.
    void Start() override;
    void OnDestroy() override;

    void OnFingerDown(Finger& finger);
    void OnFingerUpdate(Finger& finger);
    void OnFingerUp(Finger& finger);

private:
    [[nodiscard]] float CastDistance() const;

    bool canLoot = false;
    Ray cameraRay;
    Ref<Camera> mainCamera;
};
