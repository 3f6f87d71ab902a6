#include "game/hints/PurchaseMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "game/feedback/CameraScroll.h"
#include "game/foundations/MoreMaths.h"
#include "game/foundations/SceneInstance.h"
#include "game/ui/FarmerUI.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmer.h"

namespace {
// The panel buttons that spend money; the MAX button has no action.
constexpr const char* PURCHASE_BUTTONS[] = {"0_Buy Button", "1_Upgrade Button"};
}  // namespace

void PurchaseMarker::Start() {
    camera = Camera::Main(GetScene());
    if (Camera* c = camera.Get()) scroll = c->GetComponent<CameraScroll>();
    if (Widget* w = tab.Get()) w->GetGameObject()->SetActive(false);
}

void PurchaseMarker::Rescan() {
    // Panels are made when their miner is first shown, so new ones turn up as layers are dug.
    purchases.clear();
    // The panels sit on the roster's miners: asking them is far cheaper than a scan of the scene.
    std::vector<FarmerUI*> panels;
    if (const FarmManager* roster = SceneInstance<FarmManager>::Find()) {
        for (const Ref<Farmer>& farmer : roster->Farmers())
            if (Farmer* f = farmer.Get())
                if (FarmerUI* panel = f->GetComponent<FarmerUI>()) panels.push_back(panel);
    } else {
        panels = GetScene().FindAll<FarmerUI>(true);
    }
    for (FarmerUI* panel : panels) {
        Transform* canvas = panel->MyFarmerCanvas();
        if (!canvas) continue;
        for (Button* b : canvas->GetGameObject()->GetComponentsInChildren<Button>(true))
            for (const char* name : PURCHASE_BUTTONS)
                if (b->GetGameObject()->name == name) purchases.emplace_back(b);
    }
}

Button* PurchaseMarker::Nearest(float camY, float half) const {
    Button* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<Button>& ref : purchases) {
        Button* b = ref.Get();
        if (!b || !b->interactable || !b->GetGameObject()->ActiveInHierarchy()) continue;
        const float distance = std::fabs(b->GetTransform()->GetPosition().y - camY);
        if (distance <= half * edgeShare) continue;
        if (!best || distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}

void PurchaseMarker::Place(bool up) {
    pointsUp = up;
    if (Widget* w = tab.Get()) {
        w->SetAnchor({0.5f, up ? 1.0f : 0.0f});
        w->offset.y = up ? topOffset : bottomOffset;
    }
    if (TextLabel* l = label.Get()) l->text = up ? UP_TEXT : DOWN_TEXT;
}

void PurchaseMarker::GlideToTarget() {
    if (!target.Get()) return;
    // A view still travelling (after a dig) goes the same way instead of pulling against the glide.
    if (CameraScroll* s = scroll.Get(); s && s->Travelling())
        s->TravelTo(target->GetTransform()->GetPosition().y);
    glideTarget = target;
    gliding = true;
    glideVelocity = 0.0f;
}

void PurchaseMarker::LateUpdate() {
    Camera* c = camera.Get();
    if (!c) return;
    sinceScan += Time::UnscaledDeltaTime();
    if (sinceScan >= SCAN_SECONDS) {
        sinceScan = 0.0f;
        Rescan();
    }
    Transform* view = c->GetTransform();
    const float camY = view->GetPosition().y;
    const float half = c->orthographicSize;
    if (gliding) Glide(*view, camY);

    Button* next = gliding ? nullptr : Nearest(camY, half);
    target = next;
    if (next) Place(next->GetTransform()->GetPosition().y > camY);
    if (Widget* w = tab.Get(); w && w->GetGameObject()->ActiveSelf() != (next != nullptr))
        w->GetGameObject()->SetActive(next != nullptr);
}

void PurchaseMarker::Glide(Transform& view, float camY) {
    const Button* b = glideTarget.Get();
    const CameraScroll* s = scroll.Get();
    // A finger on the play field takes the camera back.
    if (!b || (s && s->IsTouching())) {
        gliding = false;
        return;
    }
    float goal = b->GetTransform()->GetPosition().y;
    if (s) goal = std::max(s->LowerBound(), std::min(goal, s->UpperBound()));
    // Critically damped approach, as the scroll's own glide.
    float next = Marrowfen::Tools::MoreMaths::MoreMaths::SmoothDamp(camY, goal, glideVelocity,
                                                                    glideSmoothTime, Time::DeltaTime());
    if (std::fabs(next - goal) < 0.01f) {
        next = goal;
        gliding = false;
    }
    const glm::vec3 p = view.GetPosition();
    view.SetPosition({p.x, next, p.z});
}
