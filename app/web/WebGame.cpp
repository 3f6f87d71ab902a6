/*
 * Runs the game in a browser page. The constructor resets the shared services, opens the save,
 * connects the systems and loads the first scene; after that Frame makes one engine step per call
 * and keeps timing figures. SetHidden stops and restarts the main loop with the page's visibility,
 * and the destructor disconnects what the constructor hooked up.
 */
#include "app/web/WebGame.h"

#include <emscripten.h>

#include "content/Design.h"
#include "content/SoundBank.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Touch.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/web/IndexedDbPrefsStore.h"
#include "tools/GameScenes.h"

WebGame::WebGame() : design(std::make_unique<Design>(Design::Defaults())) {
    Random::Seed(static_cast<uint32_t>(emscripten_get_now() * 1000.0));
    Time::Reset();
    Touch::Reset();
    Audio::Reset();
    GameScenes::ApplySettings(*design);
    auto save = IndexedDbPrefsStore::Open();
    // Taken before the move below hands the store over; Frame reads commit times through it.
    store = save.get();
    Preferences::Use(std::move(save));
    Haptics::SetBackend(&haptics);

    render.AddLayer(&ui);
    render.SetPortraitColumn(design->layout.maxAspect, design->palette.earthDark);
    engine.AddSystem(&touch);
    engine.AddSystem(&render);
    engine.AddSystem(&prefs);
    // The page's report (dd_report) is what its tests and figures read.
    options.countRun = true;
    // Comes after countRun is set, because the options are passed in here.
    GameScenes::AddSystems(engine, options);
    render.SetBackend(&canvas);
    StartSound();
    Sync();
    GameScenes::Register(*design, options);
    SceneManager::LoadScene(GameScenes::STARTUP_INDEX);
    // Set last, so the first frame's dt leaves out the loading above.
    started = last = emscripten_get_now();
}

// The services hold pointers to members of this object, so they are cleared before those members
// go.
WebGame::~WebGame() {
    Audio::SetMixer(nullptr);
    render.SetBackend(nullptr);
    render.RemoveLayer(&ui);
    GameScenes::RemoveSystems(engine);
    Haptics::SetBackend(nullptr);
    Preferences::Flush();
}

void WebGame::StartSound() {
    SoundBank::Load(mixer);
    if (!audio.Open()) {
        Log::Warning(audio.Error() + "; the game runs silent");
        return;
    }
    Audio::SetMixer(&mixer);
    Audio::PlayMusic(static_cast<int>(SoundCue::Music), MUSIC_VOLUME);
}

void WebGame::Sync() {
    // Touch sees the viewport the game is drawn in.
    const float pixelsPerPoint = pageTouch.PixelsPerPoint();
    Touch::SetScreen(glm::vec2(render.ScreenSize()), pixelsPerPoint);
    input.viewport.SetViewport(render.Viewport(), pixelsPerPoint);
}

void WebGame::Frame() {
    if (hidden) return;
    const double now = emscripten_get_now();
    const float dt = static_cast<float>((now - last) / 1000.0);
    last = now;
    Sync();
    engine.Step(dt);
    const double end = emscripten_get_now();
    stats.lastPaintMs = canvas.LastPaintMs();
    // Paint time is part of the step, so it is subtracted to leave the engine's share.
    stats.lastEngineMs = end - now - stats.lastPaintMs;
    // Running mean without a sum: after 10 ms, a second frame of 20 gives 10 + (20 - 10) / 2 = 15.
    // It needs the count before this frame, so frames goes up last.
    stats.paintMs += (stats.lastPaintMs - stats.paintMs) / (stats.frames + 1);
    stats.wallSeconds = (end - started) / 1000.0;
    stats.engineMs += (stats.lastEngineMs - stats.engineMs) / (stats.frames + 1);
    if (store) {
        stats.lastCommitMs = store->LastCommitMs();
        stats.commitMs = store->MeanCommitMs();
    }
    if (stats.frames == 0) stats.firstFrameAt = end;
    stats.frames += 1;
}

void WebGame::SetHidden(bool h) {
    if (h == hidden) return;
    hidden = h;
    if (hidden) {
        Preferences::Flush();
        emscripten_pause_main_loop();
    } else {
        // Without this, ten minutes hidden would arrive as one step of 600 seconds.
        last = emscripten_get_now();
        emscripten_resume_main_loop();
    }
}
