// Small maths helpers shared by the game's motion code: cubic Bézier blends between two points.
#pragma once
#include <glm/glm.hpp>

namespace Marrowfen::Tools::MoreMaths {

class MoreMaths {
public:
    MoreMaths() = delete;

    // All forms evaluate a cubic Bézier from startPos (t = 0) to endPos (t = 1); t is not
    // clamped, so values outside [0, 1] extrapolate along the cubic.

    // Inner control points a quarter and three quarters along the segment: a straight path
    // that eases in and out.
    [[nodiscard]] static glm::vec3 Blerp(const glm::vec3& startPos, const glm::vec3& endPos, float t);
    // The same quarter points lifted (or lowered) to the absolute height controlPointY: an arc.
    [[nodiscard]] static glm::vec3 Blerp(const glm::vec3& startPos, const glm::vec3& endPos,
                                         float controlPointY, float t);
    [[nodiscard]] static glm::vec3 Blerp(const glm::vec3& startPos, const glm::vec3& endPos,
                                         const glm::vec3& controlPoint1, const glm::vec3& controlPoint2,
                                         float t);

    // One step of a critically damped approach from current toward goal over dt seconds, with
    // smoothing time smoothTime (at least 0.01); velocity carries over between steps.
    [[nodiscard]] static float SmoothDamp(float current, float goal, float& velocity, float smoothTime,
                                          float dt);
};

}  // namespace Marrowfen::Tools::MoreMaths
