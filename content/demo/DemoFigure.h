// Poses the demo's shape-drawn figure from its animator every frame: the hammer arm winds up,
// slams down at the strike of the swing clip and eases back, and the body leans into it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class Transform;

class DemoFigure : public Component {
public:
    static constexpr const char* SWING_STATE = "Swing";
    static constexpr const char* STRIKE_EVENT = "Strike";

    Ref<Transform> arm;        // turns about its origin, the shoulder; 0 degrees points forward (+x)
    Ref<Transform> body;       // leans about its origin, the hips
    float strikeTime = 0.55f;  // where the clip's strike event sits
    float restAngle = -20.0f;
    float raisedAngle = 120.0f;
    float strikeAngle = -40.0f;
    float lean = 8.0f;  // degrees forward at the strike

    // Arm angle in degrees at a normalised time of the swing.
    [[nodiscard]] float ArmAngle(float t) const;

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Animator> animator;
};
