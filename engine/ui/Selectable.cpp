/*
 * Ties a widget to one finger by its index. Select stores the index and subscribes to the touch
 * events, updates then report the finger or end the selection, and Deselect undoes both;
 * fingerIndex is -1 when unselected.
 */
#include "engine/ui/Selectable.h"

#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/ui/UiSystem.h"

Finger* Selectable::SelectedFinger() const {
    if (fingerIndex < 0) return nullptr;
    Finger* f = Touch::FindFinger(fingerIndex);
    return f && !f->Up() ? f : nullptr;
}

void Selectable::Select(Finger& finger) {
    if (!IsActiveAndEnabled() || finger.Up()) return;
    if (fingerIndex == finger.Index()) return;
    // Moving to a new finger ends the old selection first, so listeners get OnDeselected before
    // the next OnSelected and the handlers are not subscribed a second time.
    if (fingerIndex >= 0) Deselect();
    fingerIndex = finger.Index();
    Touch::OnFingerUpdate.Subscribe(this, &Selectable::HandleFingerUpdate);
    Touch::OnFingerUp.Subscribe(this, &Selectable::HandleFingerUp);
    OnSelected.Raise(finger);
}

void Selectable::Deselect() {
    if (fingerIndex < 0) return;
    // Cleared before OnDeselected is raised, so a listener sees IsSelected false and a nested
    // Deselect returns at once.
    fingerIndex = -1;
    Touch::OnFingerUpdate.Unsubscribe(this, &Selectable::HandleFingerUpdate);
    Touch::OnFingerUp.Unsubscribe(this, &Selectable::HandleFingerUp);
    OnDeselected.Raise();
}

void Selectable::HandleFingerUpdate(Finger& finger) {
    if (finger.Index() != fingerIndex || finger.Up()) return;
    if (!keepWhenFingerLeaves) {
        UiSystem* ui = UiSystem::Current();
        if (!ui || ui->HitTest(finger.ScreenPosition()).selectable != this) {
            Deselect();
            return;
        }
    }
    OnSelectedFinger.Raise(finger);
}

void Selectable::HandleFingerUp(Finger& finger) {
    if (finger.Index() == fingerIndex) Deselect();
}
