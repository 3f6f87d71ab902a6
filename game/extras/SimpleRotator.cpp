// A steady turn about the object's own up axis.
#include "game/extras/SimpleRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SimpleRotator::Update() {
    GetTransform()->Rotate(glm::vec3(0.0f, rotationSpeed * Time::SmoothDeltaTime(), 0.0f));
}
