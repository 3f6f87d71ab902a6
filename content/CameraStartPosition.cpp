/*
 * On start, moves its object to the last dug layer's height plus minYoffset, leaving x and z
 * alone.
 */
#include "content/CameraStartPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/DigManager.h"

void CameraStartPosition::Start() {
    Transform* t = GetTransform();
    glm::vec3 p = t->GetPosition();
    t->SetPosition({p.x, DigManager::Instance().LastDugLayerPosY() + minYoffset, p.z});
}
