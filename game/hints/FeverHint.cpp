/*
 * Adds up play time for Due() and polls for a running fever; no manager means not learnt.
 */
#include "game/hints/FeverHint.h"

#include "engine/core/Time.h"
#include "game/feedback/FeverManager.h"
#include "game/foundations/SceneInstance.h"

void FeverHint::Update() {
    if (!IsDone()) played += Time::DeltaTime();
}

bool FeverHint::Learnt() {
    const FeverManager* fever = SceneInstance<FeverManager>::Find();
    return fever && fever->FeverOn();
}
