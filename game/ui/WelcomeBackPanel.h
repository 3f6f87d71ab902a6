// The "welcome back" panel: what the workers earned while the game was closed, paid into the
// wallet when the player closes the panel.
//
// When the scene starts, the time since the last stamp (AwayStamp), capped at capSeconds, earns
// EarningRates::PerSecond times rateFactor; a gap under minSeconds, a clock that went backwards
// and a missing or damaged stamp earn nothing. The stamp is renewed at once, then every
// stampInterval seconds of play, when the app goes to the background and when the scene closes,
// so a process that is killed gives away at most stampInterval seconds of play as time away.
//
// Paid once: the earnings are kept as pending under PENDING_KEY in the same frame as the stamp
// is renewed, and the close pays them and clears them in one frame. A restart while the panel is
// open finds them pending and shows them again, with what the new absence earned added.
//
// Starts after everything the rates read: the roster, the floors, the diner and the ore nodes
// (give it a high execution order).
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"

class Button;
class GameObject;
class TextLabel;

class WelcomeBackPanel : public Component {
public:
    // A BigAmount in the saved form (SaveSystem): "_MAG" and "_COEFF".
    static constexpr const char* PENDING_KEY = "AWAY_PENDING";

    // Designer values.
    double capSeconds = 7200.0;
    double rateFactor = 1.0;
    double minSeconds = 60.0;
    float stampInterval = 10.0f;

    // The panel, its amount and its one button, which calls Close.
    Ref<GameObject> panel;
    Ref<TextLabel> amountLabel;
    Ref<Button> closeButton;

    // At creation: the panel starts closed; listens for the app going to the background.
    void Awake() override;
    // Once the scene has started: the time away, the pending amount, the stamp, the panel.
    void Start() override;
    // The stamp every stampInterval seconds of real time.
    void Update() override;
    // The scene closes: the last stamp.
    void OnDestroy() override;

    // Pays what is pending into the wallet and closes the panel.
    void Close();

    [[nodiscard]] bool PanelOpen() const;
    // Waiting to be paid by Close.
    [[nodiscard]] BigAmount Pending() const { return pending; }
    // What this start's absence earned, and the seconds it counted (capped); 0 when nothing.
    [[nodiscard]] BigAmount Earned() const { return earned; }
    [[nodiscard]] double SecondsCounted() const { return secondsCounted; }

    // Seconds of absence that earn: the gap from stamp to now, capped at cap; 0 without a stamp,
    // for a clock that went backwards or a gap under minimum.
    [[nodiscard]] static double CountedSeconds(std::optional<double> stamp, double now, double minimum,
                                               double cap);

private:
    void Stamp();
    void OnPauseChanged(bool paused);
    void Show();

    BigAmount pending;
    BigAmount earned;
    double secondsCounted = 0.0;
    float sinceStamp = 0.0f;
    bool stampWarned = false;
};
