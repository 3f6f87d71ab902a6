/*
 * Latches done from the save or from Learnt(), and until then lets Due() switch the picture each
 * frame.
 */
#include "game/hints/FirstTimeHint.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"

void FirstTimeHint::Start() {
    done = !doneKey.empty() && Preferences::GetInt(doneKey, 0) != 0;
    Show(false);
}

void FirstTimeHint::LateUpdate() {
    if (done) return;
    // Asked before Due(), so the picture is hidden on the very frame the lesson is learnt.
    if (Learnt()) {
        done = true;
        if (!doneKey.empty()) Preferences::SetInt(doneKey, 1);
        Show(false);
        return;
    }
    Show(Due());
}

bool FirstTimeHint::IsShowing() const {
    const GameObject* v = visual.Get();
    return v && v->ActiveSelf();
}

void FirstTimeHint::Show(bool on) {
    if (GameObject* v = visual.Get(); v && v->ActiveSelf() != on) v->SetActive(on);
}
