// A lesson shown to a new player until it has been learnt once: each frame it asks whether the
// player has done the thing (then it remembers that in the save under doneKey and hides for
// good) and otherwise whether it is time to show it. What it shows is a separate object, so the
// hint keeps watching while the picture is hidden. Pictures never take touches.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;

class FirstTimeHint : public Component {
public:
    // Saved as 1 once the lesson is learnt; any other value than 0 counts as learnt.
    std::string doneKey;
    // The picture shown while the hint is due.
    Ref<GameObject> visual;

    // Reads the saved state; the picture starts hidden.
    void Start() override;
    // Runs after the frame's updates, so it sees the state the frame's touches left.
    void LateUpdate() override;

    [[nodiscard]] bool IsDone() const { return done; }
    [[nodiscard]] bool IsShowing() const;

protected:
    // Whether the player has now done what the hint teaches.
    [[nodiscard]] virtual bool Learnt() = 0;
    // Whether the picture should be on screen now (asked only while not learnt).
    [[nodiscard]] virtual bool Due() = 0;

private:
    void Show(bool on);

    bool done = false;
};
