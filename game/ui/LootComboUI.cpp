// The loot combo: its countdown, its label and bump, and the world anchor that flying loot
// pieces aim at.
#include "game/ui/LootComboUI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel.h"
#include "game/feedback/GameSound.h"
#include "game/foundations/SceneInstance.h"
#include "game/ui/MoneyUI.h"

LootComboUI& LootComboUI::Instance() { return SceneInstance<LootComboUI>::Get("LootComboUI"); }

LootComboUI::LootComboUI() : bump(Animator::StringToHash("bump")) {}

Transform* LootComboUI::WorldAnchor() const {
    GameObject* a = anchor.Get();
    return a ? a->GetTransform() : nullptr;
}

void LootComboUI::PlaceWorldAnchor() {
    GameObject* a = anchor.Get();
    TextLabel* label = comboMoney.Get();
    const Camera* camera = Camera::Main(GetScene());
    if (!a || !label || !camera) return;
    const glm::vec2 screen = label->ScreenRect().Center();
    const CameraView view = camera->View();
    // The depth at which the ray under the label meets the world plane; an orthographic ray
    // runs along the camera's forward axis from its screen point at depth 0.
    const glm::vec3 atCamera = view.ScreenToWorld({screen.x, screen.y, 0.0f});
    const float forwardZ = view.Forward().z;
    const float depth = std::fabs(forwardZ) > 1e-6f ? (anchorWorldZ - atCamera.z) / forwardZ : 0.0f;
    a->GetTransform()->SetPosition(view.ScreenToWorld({screen.x, screen.y, depth}));
}

void LootComboUI::AddValue(BigAmount valueToAdd) {
    comboTimer = comboBuffer;
    displayedMoney = displayedMoney + valueToAdd;
    UpdateDisplayedBalance();
}

void LootComboUI::ResetDisplayedBalance() {
    displayedMoney = BigAmount::Zero();
    UpdateDisplayedBalance();
}

void LootComboUI::UpdateDisplayedBalance() {
    if (TextLabel* label = comboMoney.Get()) label->text = "+" + displayedMoney.ToString("F1");
    // Reset first, so that a bump still playing starts over.
    if (Animator* a = anim.Get()) {
        a->ResetTrigger(bump);
        a->SetTrigger(bump);
    }
}

void LootComboUI::Awake() {
    // A root object: under the overlay canvas its position would be in canvas units.
    anchor = GetScene().CreateObject(GetGameObject()->name + " World Anchor");
}

void LootComboUI::Start() {
    anim = GetComponent<Animator>();
    displayedMoney = BigAmount::Zero();
    PlaceWorldAnchor();
}

void LootComboUI::Update() {
    comboTimer -= Time::DeltaTime();
    PlaceWorldAnchor();
    if (comboTimer > 0.0f && !(displayedMoney == BigAmount::Zero())) return;
    if (!(displayedMoney == BigAmount::Zero())) GameSound::Play(SoundCue::ComboPaid);
    MoneyUI::Instance().AddToDisplayedBalance(displayedMoney);
    displayedMoney = BigAmount::Zero();
    if (TextLabel* label = comboMoney.Get()) label->text.clear();
}

void LootComboUI::LateUpdate() { PlaceWorldAnchor(); }

void LootComboUI::OnDestroy() {
    if (GameObject* a = anchor.Get()) GetScene().Destroy(a);
}
