// Arming a looting touch on the collect area's floor, and the sweep that collects.
#include "game/loot/CameraLooter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/foundations/SceneInstance.h"
#include "game/loot/Lootable.h"

// Turns finger events into loot collection. A press is tested once against bottomLayer and the
// outcome is kept in canLoot. While that flag stands, finger updates sweep lootableLayer and call
// Loot on what they hit, and a lifted finger clears it. CanMove reads the same flag, and without a
// camera from Start no press can arm it.
CameraLooter& CameraLooter::Instance() { return SceneInstance<CameraLooter>::Get("CameraLooter"); }

void CameraLooter::Start() {
    // These three subscriptions mirror the ones OnDestroy removes; a handler added here needs its
    // counterpart there.
    Touch::OnFingerUpdate.Subscribe(this, &CameraLooter::OnFingerUpdate);
    Touch::OnFingerDown.Subscribe(this, &CameraLooter::OnFingerDown);
    Touch::OnFingerUp.Subscribe(this, &CameraLooter::OnFingerUp);
    mainCamera = Camera::Main(GetScene());
}

void CameraLooter::OnDestroy() {
    Touch::OnFingerUpdate.Unsubscribe(this, &CameraLooter::OnFingerUpdate);
    Touch::OnFingerDown.Unsubscribe(this, &CameraLooter::OnFingerDown);
    Touch::OnFingerUp.Unsubscribe(this, &CameraLooter::OnFingerUp);
}

// Both casts reach as far as the camera draws; with no camera the length is zero.
float CameraLooter::CastDistance() const { return mainCamera ? mainCamera->farClipPlane : 0.0f; }

void CameraLooter::OnFingerDown(Finger& finger) {
    // Every finger going down decides anew: the last one down wins.
    const Camera* camera = mainCamera.Get();
    if (!camera) {
        canLoot = false;
        return;
    }
    cameraRay = finger.GetRay(*camera);
    // A press that misses the floor leaves the whole touch unarmed, even if the finger later
    // slides onto the floor.
    canLoot = Physics::Raycast(cameraRay, CastDistance(), bottomLayer);
}

void CameraLooter::OnFingerUpdate(Finger& finger) {
    const Camera* camera = mainCamera.Get();
    if (!canLoot || !camera) return;
    cameraRay = finger.GetRay(*camera);
    const std::vector<RaycastHit> hits =
        Physics::SphereCastAll(cameraRay, sphereRange, CastDistance(), lootableLayer);
    // A negative index means the name gave no layer; pieces then keep theirs and are still looted.
    const int nonInteractive = Layers::NameToLayer(Lootable::NON_INTERACTIVE_LAYER);
    for (const RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        // Off the sweep's layers at once, so a piece is collected only once.
        GameObject* piece = hit.collider->GetGameObject();
        if (nonInteractive >= 0) piece->layer = nonInteractive;
        if (Lootable* loot = piece->GetComponent<Lootable>()) loot->Loot();
    }
}

void CameraLooter::OnFingerUp(Finger& /*finger*/) { canLoot = false; }
