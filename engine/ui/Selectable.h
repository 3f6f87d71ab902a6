// A widget that a finger can select by going down on it (or that code selects with Select),
// reporting that finger every frame while it stays down: hold-to-repeat buttons listen to
// OnSelectedFinger and read the finger's Age or Old. Lifting the finger, or deactivating the
// object, ends the selection.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Finger;

class Selectable : public Component {
public:
    // Once, when a finger selects it.
    Event<Finger&> OnSelected;
    // Every frame while the selecting finger stays down, from the frame it was selected; not in
    // the frame the finger is lifted.
    Event<Finger&> OnSelectedFinger;
    // Once, when the selection ends.
    Event<> OnDeselected;
    // When false, the selection also ends as the finger slides off the widget.
    bool keepWhenFingerLeaves = true;

    [[nodiscard]] bool IsSelected() const { return fingerIndex >= 0; }
    // The selecting finger, or nullptr; valid for this frame only.
    [[nodiscard]] Finger* SelectedFinger() const;

    // Selected by finger (replacing any earlier one). Ignored while inactive or disabled, and
    // when that finger already holds it.
    void Select(Finger& finger);
    void Deselect();

    void OnDisable() override { Deselect(); }

private:
    void HandleFingerUpdate(Finger& finger);
    void HandleFingerUp(Finger& finger);

    int fingerIndex = -1;
};
