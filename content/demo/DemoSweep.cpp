/*
 * One finger at a time owns the sweep: its press stores its index, its updates move the ring and
 * collect balls, and its release frees the place. Events of other fingers are ignored meanwhile.
 * The subscriptions last only while the component is enabled.
 */
#include "content/demo/DemoSweep.h"

#include <vector>

#include "content/demo/DemoBall.h"
#include "content/demo/DemoCoins.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

void DemoSweep::OnEnable() {
    Touch::OnFingerDown.Subscribe(this, &DemoSweep::FingerDown);
    Touch::OnFingerUpdate.Subscribe(this, &DemoSweep::FingerUpdate);
    Touch::OnFingerUp.Subscribe(this, &DemoSweep::FingerUp);
}

void DemoSweep::OnDisable() {
    Touch::OnFingerDown.Unsubscribe(this, &DemoSweep::FingerDown);
    Touch::OnFingerUpdate.Unsubscribe(this, &DemoSweep::FingerUpdate);
    Touch::OnFingerUp.Unsubscribe(this, &DemoSweep::FingerUp);
    if (GameObject* c = cursor.Get()) c->SetActive(false);
    // The release will not be heard once unsubscribed, and an index left here would make
    // FingerDown refuse every press after enabling again.
    finger = -1;
}

bool DemoSweep::Sweeps(const Finger& f) const { return f.Index() == finger; }

void DemoSweep::FingerDown(Finger& f) {
    // A press on the UI is the UI's; a second finger waits its turn.
    if (f.StartedOverGui() || finger >= 0) return;
    finger = f.Index();
}

void DemoSweep::FingerUpdate(Finger& f) {
    if (!Sweeps(f)) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Ray ray = f.GetRay(*camera);
    if (GameObject* c = cursor.Get()) {
        // Only the ray's origin is used, not its direction, so the ring sits under the finger when
        // the rays run parallel to z.
        c->GetTransform()->SetPosition({ray.origin.x, ray.origin.y, cursorZ});
        if (!c->ActiveSelf()) c->SetActive(true);
    }
    const glm::vec3 target = coins ? coins->WorldTarget() : glm::vec3(0.0f, 5.0f, 0.0f);
    for (const RaycastHit& hit : Physics::SphereCastAll(ray, radius, maxDistance, mask)) {
        DemoBall* ball = hit.collider->GetComponent<DemoBall>();
        // The default mask lets through colliders that are no balls. A ball already collected can
        // still be hit on later frames and must not be counted twice.
        if (!ball || ball->IsCollected()) continue;
        ball->Collect(target, coins.Get());
        ++collected;
    }
}

void DemoSweep::FingerUp(Finger& f) {
    if (!Sweeps(f)) return;
    finger = -1;
    if (GameObject* c = cursor.Get()) c->SetActive(false);
}
