// Vertical camera scroll: a finger dragged up or down moves the camera (on its own object) along
// world y with critically damped smoothing, the camera glides on after release, and it never
// goes below the deepest dug layer's bound or above the highest built floor's, each widened by
// a margin. Stands still while a looting touch is active. Expects CameraLooter and DigManager
// in the scene; a scene without a SurfaceManager takes the upper bound from y = 0.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Finger;

class CameraScroll : public Component {
public:
    // Margin added to DigManager's LastDugLayerPosY for the lower bound.
    float minYoffset = 2.8f;
    // Margin added to SurfaceManager's LastSurfaceLayerPosY for the upper bound.
    float maxYoffset = 2.8f;
    // Gain from finger movement (scaled units) to camera movement.
    float scrollSpeed = 1.0f;
    // Smoothing time constant while a finger drags, seconds.
    float scrollSmoothTime = 0.5f;
    // Finger movements with a vertical part of at most this (scaled units) are ignored.
    float scrollTolerance = 0.05f;
    // Smoothing time constant of the glide after release, seconds.
    float velocitySmoothTime = 1.0f;
    // Part of the view's height (twice the camera's orthographic size) one wheel notch moves it.
    float wheelStepFraction = 0.15f;
    // After a dig the view travels down with the collect section to the lowest allowed point.
    bool followDigs = false;

    [[nodiscard]] glm::vec3 CamVelocity() const { return camVelocity; }
    // How far (world y, signed) the glide would carry the view if the finger were lifted now:
    // 0 while no glide would follow.
    [[nodiscard]] float GlideDistance() const;
    [[nodiscard]] float CurrentMoveStep() const { return currentMoveStep; }
    [[nodiscard]] bool IsTouching() const { return isTouching; }
    // The bounds the next move step uses.
    [[nodiscard]] float LowerBound() const;
    [[nodiscard]] float UpperBound() const;

    // Subscribes to the finger update and finger up events.
    void Start() override;
    // The glide after release.
    void Update() override;
    void OnDestroy() override;

    void OnFingerUpdate(Finger& finger);
    void OnFingerUp(Finger& finger);
    // Wheel notches: positive moves the view up.
    void OnWheel(float notches);
    // Glides the view to world y (held within the bounds) with the drag's smoothing, unless a
    // drag takes over first.
    void TravelTo(float y);
    [[nodiscard]] bool Travelling() const { return travelling; }
    // One notch of the wheel, world units.
    [[nodiscard]] float WheelStep() const;

private:
    // One move toward a target fingerDelta times scrollSpeed times moveDt away, smoothed over
    // smoothDt.
    void MoveCamera(glm::vec3 direction, glm::vec2 fingerDelta, float smoothTime, float moveDt,
                    float smoothDt);
    void Travel();
    // One step of dt seconds of the critically damped smoothing from p toward target; updates
    // camVelocity.
    glm::vec3 Smooth(glm::vec3 p, glm::vec3 target, float smoothTime, float dt);
    // A move's target y held within the bounds: below the lower one it is the lower one, which
    // wins when the two cross.
    [[nodiscard]] static float HoldWithin(float y, float lower, float upper);
    static glm::vec3 SmoothStep(glm::vec3 p, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                float dt);

    glm::vec3 camVelocity{0.0f};
    float currentMoveStep = 0.0f;
    bool isTouching = false;
    bool travelling = false;
    float travelY = 0.0f;
    void OnLayerDug(int layer);
};
