// The game in the browser: the same engine, systems and scenes as the desktop app, with the
// page's backends (canvas drawing, touch, IndexedDB save, vibration) and the browser's frame
// loop. The page is hidden: the frame's changes are committed and the loop pauses; shown
// again: it goes on, without counting the time away as play.
#pragma once
#include <memory>

#include "app/AppOptions.h"
#include "app/WindowInput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/TouchSystem.h"
#include "engine/input/web/PageTouch.h"
#include "engine/platform/web/VibrateHaptics.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/web/IndexedDbPrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/web/CanvasBackend.h"
#include "engine/ui/UiSystem.h"

struct Design;

class WebGame {
public:
    static constexpr const char* CANVAS = "#canvas";

    // Opens the save the page read and loads the first scene.
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Runs one frame of real time since the last.
    void Frame();
    void SetHidden(bool hidden);
    [[nodiscard]] bool Hidden() const { return hidden; }

    // Figures for the page's measurements: frames run, the mean and last milliseconds of the
    // engine's work per frame (the save's commit included, the browser's painting of the
    // canvas not), of the painting, and of the commits that wrote.
    struct Stats {
        double frames = 0;
        double engineMs = 0;
        double lastEngineMs = 0;
        double commitMs = 0;
        double lastCommitMs = 0;
        double firstFrameAt = 0;  // page time of the first frame's end, ms
        double wallSeconds = 0;   // real seconds since the game started
        double paintMs = 0;
        double lastPaintMs = 0;
    };
    [[nodiscard]] const Stats& GetStats() const { return stats; }

private:
    // The music plays this far under the effects, as on the desktop.
    static constexpr float MUSIC_VOLUME = 0.6f;

    void Sync();
    // Synthesises the sounds and opens Web Audio; without it, one warning and silence.
    void StartSound();

    AppOptions options;
    std::unique_ptr<Design> design;
    // Systems before the engine: the engine still calls them while it closes its scene.
    TouchSystem touch;
    UiSystem ui;
    RenderSystem render{nullptr};
    PreferencesSystem prefs;
    Engine engine;
    CanvasBackend canvas{CANVAS};
    WindowInput input;
    PageTouch pageTouch{CANVAS, input};
    VibrateHaptics haptics;
    Mixer mixer;
    WebAudioBackend audio{mixer};
    IndexedDbPrefsStore* store = nullptr;  // owned by Preferences
    double started = 0.0;
    double last = 0.0;
    bool hidden = false;
    Stats stats;
};
