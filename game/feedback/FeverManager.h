// The tap fever: two taps on the play field within feverBuffer seconds start a fever of
// feverDuration seconds, and every further tap while the pair's window is open restarts it.
// Announces each start and restart (true) and the end (false); the miners speed themselves up.
// Taps over the UI and taps during a looting touch are not counted. Both timers run on scaled
// frame time. Expects CameraLooter in the scene when a tap arrives.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Finger;

class FeverManager : public Component {
public:
    // The scene's fever; throws "FeverManager is missing!" when there is none.
    [[nodiscard]] static FeverManager& Instance();

    // true when a fever starts or restarts, false when it ends.
    Event<bool> OnFeverStatusChange;

    // Seconds after a counted tap in which the next one still pairs with it.
    float feverBuffer = 1.0f;
    // Factor the miners apply to their dig speed during a fever.
    float speedMultiplier = 5.0f;
    // Seconds a fever lasts after its last start or restart.
    float feverDuration = 1.0f;

    [[nodiscard]] bool FeverOn() const { return feverOn; }
    [[nodiscard]] float SpeedMultiplier() const { return speedMultiplier; }
    [[nodiscard]] float TapTimer() const { return tapTimer; }
    [[nodiscard]] float FeverTimer() const { return feverTimer; }
    [[nodiscard]] int TapCount() const { return tapCount; }

    // Subscribes to the finger tap event.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnFingerTap(Finger& finger);

private:
    bool feverOn = false;
    float tapTimer = 0.0f;
    float feverTimer = 0.0f;
    int tapCount = 0;
};
