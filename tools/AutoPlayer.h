// The built-in player (--autoplay): plays the mine and the shop only through injected fingers,
// as a person would with one finger, in the window or headless. It reads the scene to decide and
// touches the game state only through Touch::Inject.
//
// One gesture at a time, decided every thinkInterval seconds while idle, in this order:
//   0. the "welcome back" panel's button, when the panel is shown (it pays the time away);
//   1. the level-up button, when shown;
//   2. the cheapest affordable purchase: a miner's buy or upgrade button, the dig button, or the
//      shop's upgrade or build button (new miners, digs and floors weighed at expansionWeight of
//      their price, and while one of them is on offer but unaffordable, upgrades of miners and
//      of the shop dearer than that share are saved for it); an upgrade affordable several
//      times over is bought by holding its button until that stops paying;
//   3. a sweep of the collect tray when pieces lie there on screen: a finger down on the tray's
//      floor, then drawn over each lying piece (unless settings.sweep is off);
//   4. a drag of the play field toward whatever of 2 and 3 lies off screen;
//   5. a double tap on the free play field for a fever, at most every feverInterval seconds.
// It leaves the HUD's view tabs alone. It has no randomness of its own: with a fixed frame time
// and seed the run repeats exactly.
//
// An EngineSystem in the input step, ordered before the TouchSystem so what it injects is
// applied in the same frame. Needs a UiSystem (for hit-testing) and the play scene's managers;
// until the play scene runs it does nothing.
#pragma once
#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "game/foundations/BigAmount.h"

class BuildButton;
class Button;
class Camera;
class Collider;
class Farmer;
class LootableOre;
class Scene;
class SurfaceManager;
class UiSystem;
class UpgradeButton;

class AutoPlayer : public EngineSystem {
public:
    // Before the TouchSystem (order 0).
    static constexpr int ORDER = -100;

    struct Settings {
        // Clear of the mouse (0) and of the first touch points of a real screen.
        int fingerId = 9;
        // Reaction time: seconds between two decisions while no gesture runs.
        float thinkInterval = 0.1f;
        // Sweeps the tray (and scrolls to pieces lying off screen); off, the pieces are left to
        // disappear.
        bool sweep = true;
        // Seconds between the fever double taps made when there is nothing else to do; 0: never.
        float feverInterval = 2.0f;
        // Double taps for a fever before anything else whenever none runs (pictures of a fever).
        bool keepFever = false;
        // Seconds between the two taps of a double tap (whole frames, at least one).
        float doubleTapGapSeconds = 0.1f;
        // A new miner, a dig or a floor counts at this share of its price against upgrades (1:
        // plain cheapest first).
        float expansionWeight = 0.25f;
        // An upgrade affordable this many times over is bought by holding its button.
        int holdFromPurchases = 1;
        float maxHoldSeconds = 10.0f;
        // Finger speed of a sweep, pixels per second, and its longest duration.
        float sweepSpeed = 2880.0f;
        float maxSweepSeconds = 3.0f;
        // Pieces lying off screen worth scrolling for.
        int scrollForPieces = 3;
        // Finger step of a scroll drag, pixels per frame (the view follows a drag at its pixels per
        // frame, whatever the frame time), and its longest duration.
        float scrollStepPixels = 60.0f;
        float maxScrollSeconds = 2.0f;
        // Seconds to wait after a drag before deciding again (whole frames, at least one).
        float settleSecondsAfterScroll = 0.1f;
        // The camera counts as still below this speed (world units per second); world-space
        // buttons are pressed only then.
        float stillCameraSpeed = 0.5f;
    };

    struct Counts {
        long long taps = 0;        // single taps on buttons
        long long holds = 0;       // held upgrade buttons
        long long doubleTaps = 0;  // fever attempts
        long long sweeps = 0;
        long long scrolls = 0;
    };

    AutoPlayer();
    explicit AutoPlayer(Settings settings);
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void Input(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

    [[nodiscard]] const Settings& GetSettings() const { return settings; }
    // Takes effect at the next decision.
    void SetSettings(const Settings& s) { settings = s; }
    [[nodiscard]] const Counts& GestureCounts() const { return counts; }
    // What it is doing now: "idle", "tap", "hold", "sweep", "scroll", "settle".
    [[nodiscard]] const char* Activity() const;

private:
    enum class Mode { Idle, Script, Hold, Sweep, Scroll, Settle };
    enum class StepKind { Press, Release, Wait };
    struct Step {
        StepKind kind;
        glm::vec2 position;
    };
    enum class ChoiceKind { Buy, Upgrade, Dig, ShopUpgrade, Build };
    struct Choice {
        ChoiceKind kind;
        Farmer* farmer;  // the miner bought or upgraded; none for the others
        Button* button;
        BigAmount cost;
        BigAmount score;  // what the choices are ranked by
    };
    // New miners, digs and floors; the others are upgrades.
    [[nodiscard]] static bool IsExpansion(ChoiceKind kind);
    struct Lying {
        Ref<LootableOre> ore;
        glm::vec2 screen;
    };
    struct MinerButtons {
        Ref<Farmer> farmer;
        Ref<Button> buy;
        Ref<Button> upgrade;
    };

    // Play-scene lookups for this frame; false while there is no play scene to play.
    bool Bind(Scene& scene);
    void Forget();
    void Decide();
    void StepGesture();

    // Gestures.
    void Press(glm::vec2 p);
    void Move(glm::vec2 p);
    void Release();
    void StartTap(glm::vec2 p);
    void StartDoubleTap(glm::vec2 p);
    void StartHold(glm::vec2 p, const Choice& choice);
    void StartSweep(glm::vec2 floorPoint, const std::vector<Lying>& lying);
    bool StartScroll(float worldY);
    void StepHold();
    void StepSweep();
    void StepScroll();
    void EndGesture(int settleFrames);
    // Whole frames of the current frame time nearest to seconds, at least one.
    [[nodiscard]] static int FramesFor(float seconds);

    // What there is to buy, cheapest (by score) first, affordable ones only; pendingExpansion is
    // the cheapest expansion on offer that cannot be paid yet.
    std::vector<Choice> Choices();
    [[nodiscard]] bool KeepHolding();
    // A point of the button on screen that a press there would reach.
    [[nodiscard]] std::optional<glm::vec2> PressPoint(Button& button) const;
    [[nodiscard]] float WorldYOf(const Button& button) const;
    [[nodiscard]] bool CameraStill() const;
    [[nodiscard]] bool OnScreen(glm::vec2 p, float margin) const;

    // The tray.
    void RefreshPieces();
    void RefreshFloor();
    // Pieces lying in reach of a sweep (on screen); the others are counted into offScreen.
    [[nodiscard]] std::vector<Lying> LyingOnScreen(int* offScreen) const;
    [[nodiscard]] bool OnFloor(glm::vec2 screenPoint) const;
    // The point of the tray's floor, on screen and clear of the UI, nearest to screenPoint.
    [[nodiscard]] std::optional<glm::vec2> FloorPointNear(glm::vec2 screenPoint);
    // A point of the play field that is neither UI nor the tray's floor; rows are tried from
    // startRow to endRow (shares of the screen height), in three columns.
    [[nodiscard]] std::optional<glm::vec2> FreePoint(float startRow, float endRow);
    [[nodiscard]] glm::vec2 Screen() const;

    Settings settings;
    Counts counts;

    // This frame's play scene.
    Scene* boundScene = nullptr;
    Camera* camera = nullptr;
    UiSystem* ui = nullptr;

    Mode mode = Mode::Idle;
    std::deque<Step> script;
    bool fingerDown = false;
    glm::vec2 fingerPos{0.0f};
    float gestureSeconds = 0.0f;
    int settleFrames = 0;
    float thinkTimer = 0.0f;
    float sinceFever = 0.0f;
    ChoiceKind holdKind = ChoiceKind::Upgrade;
    Ref<Farmer> holdFarmer;
    Ref<Button> holdButton;
    float scrollTargetY = 0.0f;
    float scrollDirection = 0.0f;  // finger movement on screen: -1 up, +1 down
    int scrollFrames = 0;
    std::vector<Ref<LootableOre>> sweepPieces;
    float sweepBackoff = 0.0f;

    std::vector<MinerButtons> miners;
    // The shop's two HUD buttons, which take turns; looked for once per scene.
    bool shopLooked = false;
    Ref<SurfaceManager> surface;
    Ref<UpgradeButton> shopUpgrade;
    Ref<BuildButton> shopBuild;
    std::vector<Ref<LootableOre>> pieces;
    float sincePieceScan = 1e9f;
    uint64_t piecesAtTakes = 0;  // ObjectPool::FirstTakes() at the last look
    std::vector<Ref<Collider>> floor;
    int floorForLayer = -1;
    int lootableLayer = -1;
    std::optional<Choice> pendingExpansion;
};
