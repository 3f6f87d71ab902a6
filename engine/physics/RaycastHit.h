// One result of a physics query. The pointers are valid for the call that returned them; keep
// a Ref to hold on to the collider longer.
#pragma once
#include <glm/glm.hpp>

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, when it has one
    Transform* transform = nullptr;  // the collider's object
    glm::vec3 point{0.0f};           // on the collider, at the collider's z
    glm::vec3 normal{0.0f};          // facing back along the query
    float distance = 0.0f;           // along the ray to the collider's z plane
};
