// Tap counting and the fever timer.
#include "game/feedback/FeverManager.h"

#include "engine/core/Time.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "game/feedback/GameSound.h"
#include "game/foundations/SceneInstance.h"
#include "game/loot/CameraLooter.h"

FeverManager& FeverManager::Instance() { return SceneInstance<FeverManager>::Get("FeverManager"); }

void FeverManager::Start() { Touch::OnFingerTap.Subscribe(this, &FeverManager::OnFingerTap); }

void FeverManager::OnDestroy() { Touch::OnFingerTap.Unsubscribe(this, &FeverManager::OnFingerTap); }

void FeverManager::OnFingerTap(Finger& finger) {
    // The touch platform reports a tap before its finger-up, so a quick tap on the collect
    // area's floor still finds its looting touch active here and is not counted.
    if (!CameraLooter::Instance().CanMove() || finger.IsOverGui()) return;
    // Once paired, every tap restarts the fever without renewing the window.
    if (tapCount <= 1) {
        ++tapCount;
        tapTimer = feverBuffer;
        if (tapCount < 2) return;
    }
    if (!feverOn) GameSound::Play(SoundCue::Fever);
    feverOn = true;
    feverTimer = feverDuration;
    if (OnFeverStatusChange.HasListeners()) OnFeverStatusChange.Raise(true);
}

void FeverManager::Update() {
    const float dt = Time::DeltaTime();
    if (tapTimer > 0.0f) {
        tapTimer -= dt;
        if (tapTimer <= 0.0f) {
            tapTimer = 0.0f;
            tapCount = 0;
        }
    }
    if (feverTimer > 0.0f) {
        feverTimer -= dt;
        if (feverTimer <= 0.0f) {
            feverOn = false;
            feverTimer = 0.0f;
            if (OnFeverStatusChange.HasListeners()) OnFeverStatusChange.Raise(false);
        }
    }
}
