#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/WindowInput.h"
#include "content/Design.h"
#include "content/DesignReader.h"
#include "content/SoundBank.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SceneManager.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/SavePath.h"
#include "engine/prefs/SignalFlush.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullBackend.h"
#include "engine/render/png/PngBackend.h"
#include "engine/render/sdl/NoDisplayError.h"
#include "engine/render/sdl/SdlWindowBackend.h"
#include "engine/ui/UiSystem.h"
#include "tools/GameScenes.h"
#include "tools/PlayerProfile.h"
#include "tools/RunRecord.h"
#include "tools/RunReport.h"
#include "tools/RunStats.h"
#include "tools/SimulatedClock.h"

namespace {
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

GameApp::GameApp(AppOptions o) : options(std::move(o)) {}
GameApp::~GameApp() = default;

std::string GameApp::SaveFile() const {
    return options.savePath.empty() ? SavePath::Default() : options.savePath;
}

int GameApp::TransferSave() {
    const std::string path = SaveFile();
    if (!options.exportSave.empty()) {
        SqlitePrefsStore::Export(path, options.exportSave);
        std::printf("exported %s to %s\n", path.c_str(), options.exportSave.c_str());
    } else {
        SqlitePrefsStore::Import(path, options.importSave);
        std::printf("imported %s into %s\n", options.importSave.c_str(), path.c_str());
    }
    return 0;
}

int GameApp::CloseSave(int code) {
    Preferences::Flush();
    const std::size_t unsaved = Preferences::Store().Unsaved();
    if (unsaved > 0) {
        const std::string text = std::to_string(unsaved) + " changed values could not be saved to " +
                                 SaveFile() + " (" + Preferences::SaveProblem() + "); that progress is lost";
        Log::Warning(text);  // the terminal shows it too
        if (code == 0) code = UNSAVED_EXIT;
    }
    // Closes the file and lets go of its lock.
    Preferences::UseMemory();
    return code;
}

void GameApp::OpenSave() {
    if (options.noSave) {
        Preferences::UseMemory();
        return;
    }
    std::string path = SaveFile();
    Preferences::Use(SqlitePrefsStore::Open(path));
    // The game's log lives beside its save; without one, warnings still reach the terminal.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    Log::OpenFile((folder.empty() ? std::filesystem::path("deepdig.log") : folder / "deepdig.log").string());
}

void GameApp::LoadFirstScene(Engine& engine) {
    GameScenes::Register(*design, options);
    if (!options.scene.empty()) {
        engine.LoadScene(GameScenes::Named(options.scene, *design));
        return;
    }
    SceneManager::LoadScene(GameScenes::STARTUP_INDEX);
}

int GameApp::Run() {
    if (!options.exportSave.empty() || !options.importSave.empty()) return TransferSave();
    try {
        design = std::make_unique<Design>(options.designPath.empty() ? Design::Defaults()
                                                                     : Design::LoadFile(options.designPath));
    } catch (const DesignError& e) {
        std::fprintf(stderr, "deepdig: %s\n", e.what());
        return 65;
    }
    if (!options.scene.empty() && !GameScenes::IsNamed(options.scene)) {
        std::fprintf(stderr, "deepdig: unknown scene \"%s\" (try: %s)\n", options.scene.c_str(),
                     GameScenes::NamedList().c_str());
        return 64;
    }
    Random::Seed(options.seedGiven ? options.seed
                                   : static_cast<uint32_t>(Clock::now().time_since_epoch().count()));
    Time::Reset();
    Touch::Reset();
    Audio::Reset();
    AppPause::Reset();
    GameScenes::ApplySettings(*design);
    // A windowed run looks for a display before it touches the save.
    std::unique_ptr<SdlWindowBackend> window;
    if (!options.headless && options.screenshot.empty()) {
        try {
            window = std::make_unique<SdlWindowBackend>(WindowOptions{});
        } catch (const NoDisplayError& e) {
            std::fprintf(
                stderr,
                "deepdig: %s; run with --headless --seconds N, or take a picture with --screenshot FILE\n",
                e.what());
            return 2;
        }
    }
    OpenSave();
    SignalFlush::Install();

    int code;
    {
        // Systems first: the engine still calls them while it closes its scene.
        TouchSystem touch;
        UiSystem ui;
        RenderSystem render(nullptr);
        PreferencesSystem prefs;
        Engine engine;
        render.AddLayer(&ui);
        render.SetPortraitColumn(design->layout.maxAspect, design->palette.earthDark);
        engine.AddSystem(&touch);
        engine.AddSystem(&render);
        engine.AddSystem(&prefs);
        GameScenes::AddSystems(engine, options);
        // Only a window plays sound; headless runs and pictures never open a device.
        Mixer mixer;
        std::unique_ptr<AudioBackend> audio = std::make_unique<NullAudioBackend>();
        if (window) audio = StartSound(mixer);
        if (options.headless) {
            render.SetListWanted(false);  // nobody sees the frames
            code = RunHeadless(engine);
        } else if (!options.screenshot.empty()) {
            code = RunScreenshot(engine, render);
        } else {
            code = RunWindow(engine, render, *window);
        }
        render.RemoveLayer(&ui);
        GameScenes::RemoveSystems(engine);
        Audio::SetMixer(nullptr);
    }
    WallClock::SetSource({});
    code = options.noSave ? code : CloseSave(code);
    SignalFlush::Uninstall();
    Log::CloseFile();
    return code;
}

std::unique_ptr<AudioBackend> GameApp::StartSound(Mixer& mixer) {
    SoundBank::Load(mixer);
    auto sdl = std::make_unique<SdlAudioBackend>(mixer);
    if (!sdl->Open()) {
        Log::Warning(sdl->Error() + "; the game runs silent");
        return std::make_unique<NullAudioBackend>();
    }
    Audio::SetMixer(&mixer);
    Audio::PlayMusic(static_cast<int>(SoundCue::Music), MUSIC_VOLUME);
    return sdl;
}

int GameApp::RunHeadless(Engine& engine) {
    // The calendar runs with the frames and jumps over the time the game is closed, so a run
    // repeats exactly and the time away between two runs is what --clock makes it.
    SimulatedClock clock(options.clock);
    clock.Install();
    const PlayerProfile profile = PlayerProfile::Named(options.autoplay ? options.profile : "active");
    LoadFirstScene(engine);
    const float dt = static_cast<float>(options.dt);
    const long long frames = static_cast<long long>(options.seconds / options.dt + 0.5);
    constexpr double PROGRESS_EVERY = 60.0;
    double nextProgress = PROGRESS_EVERY;
    auto progress = [&](double at) {
        if (!options.progress || at < nextProgress) return;
        std::printf("progress %.0f\n", at);
        std::fflush(stdout);
        while (nextProgress <= at) nextProgress += PROGRESS_EVERY;
    };
    auto start = Clock::now();
    long long done = 0;  // frames run
    long long slot = 0;  // frame slots of the run passed, open or closed
    for (; slot < frames && !engine.QuitRequested() && !SignalFlush::Requested();) {
        const double at = static_cast<double>(slot) * options.dt;
        if (!profile.OpenAt(at)) {
            const double back = profile.NextChange(at);
            const long long backSlot = static_cast<long long>(std::ceil(back / options.dt - 1e-9));
            // A run that ends while the game is closed ends with the last open frame.
            if (backSlot >= frames) {
                clock.SetElapsed(static_cast<double>(frames) * options.dt);
                closedSeconds += static_cast<double>(frames - slot) * options.dt;
                slot = frames;
                break;
            }
            CloseGame(engine, at);
            const double away = static_cast<double>(backSlot - slot) * options.dt;
            clock.SetElapsed(static_cast<double>(backSlot) * options.dt);
            closedSeconds += away;
            slot = backSlot;
            GameScenes::CarryRunStats(carriedRun, static_cast<double>(slot) * options.dt);
            ReopenGame(engine);
            progress(static_cast<double>(slot) * options.dt);
            continue;
        }
        engine.Step(dt);
        ++done;
        ++slot;
        // From the slot, not summed frame by frame: an hour of 1/60 s frames is an hour exactly.
        clock.SetElapsed(static_cast<double>(slot) * options.dt);
        progress(static_cast<double>(slot) * options.dt);
        if (options.stopWhenDone)
            if (const RunStats* stats = RunStats::Find(engine.GetScene());
                stats && stats->EverythingMaxedSeconds() >= 0.0)
                break;
    }
    runSeconds = static_cast<double>(slot) * options.dt;
    if (RunStats* stats = RunStats::Find(engine.GetScene())) (void)stats->CloseSession();
    WriteReport(SecondsSince(start), done);
    return 0;
}

void GameApp::CloseGame(Engine& engine, double /*runSeconds*/) {
    if (RunStats* stats = RunStats::Find(engine.GetScene())) carriedRun = stats->CloseSession();
    // What the last frame changed is committed at its end; the file is closed with the game.
    engine.LoadScene(std::make_unique<Scene>());
    Preferences::Flush();
    Preferences::UseMemory();
}

void GameApp::ReopenGame(Engine& engine) {
    Preferences::Use(SqlitePrefsStore::Open(SaveFile()));
    Touch::Reset();
    LoadFirstScene(engine);
}

int GameApp::RunScreenshot(Engine& engine, RenderSystem& render) {
    PngBackend png(options.width, options.height);
    render.SetBackend(&png);
    Touch::SetScreen(glm::vec2(render.ScreenSize()));
    // A picture reads a simulated calendar, as a headless run does: it repeats exactly and the
    // time away it shows is what --clock makes it.
    SimulatedClock clock(options.clock);
    clock.Install();
    LoadFirstScene(engine);
    const float dt = static_cast<float>(options.dt);
    auto start = Clock::now();
    int i = 0;
    for (; i < options.frames && !SignalFlush::Requested(); ++i) {
        engine.Step(dt);
        clock.SetElapsed(static_cast<double>(i + 1) * options.dt);
        // Placed after every step: the play scene starts its camera at the mine's bottom.
        if (options.cameraYGiven)
            if (Camera* camera = Camera::Main(engine.GetScene())) {
                Transform* t = camera->GetTransform();
                const glm::vec3 p = t->GetPosition();
                t->SetPosition({p.x, static_cast<float>(options.cameraY), p.z});
            }
    }
    png.WritePng(options.screenshot);
    render.SetBackend(nullptr);
    WriteReport(SecondsSince(start), i);
    std::printf("wrote %s (%dx%d, %d frames)\n", options.screenshot.c_str(), options.width, options.height,
                i);
    return 0;
}

int GameApp::RunWindow(Engine& engine, RenderSystem& render, SdlWindowBackend& window) {
    render.SetBackend(&window);
    WindowInput input;
    auto sync = [&] {
        // Touch sees the viewport the game is drawn in.
        Touch::SetScreen(glm::vec2(render.ScreenSize()), window.PixelScale());
        input.viewport.SetViewport(render.Viewport(), window.PixelScale());
    };
    sync();
    LoadFirstScene(engine);
    // Without vsync nothing holds the loop back: it sleeps to the display's rate (60 when
    // unknown); --fps lowers the cap, with vsync too. A calm screen is drawn at the calm rate,
    // and the loop waits for input between its frames so a touch is answered at once.
    const int displayRate = window.DisplayRate() > 0 ? window.DisplayRate() : DEFAULT_FPS;
    const int cap = options.fps > 0 ? std::min(options.fps, displayRate) : displayRate;
    const bool vsyncPaces = window.HasVsync() && cap >= displayRate;
    FramePacer pacer(cap, options.calmFps);
    FrameLimiter limiter(vsyncPaces ? 0.0 : cap);
    auto start = Clock::now();
    auto last = Clock::now();
    long long frames = 0;
    std::optional<glm::vec3> lastView;  // where the world's origin was on screen last frame
    while (!input.quit && !engine.QuitRequested() && !SignalFlush::Requested()) {
        if (!window.PumpEvents(&input)) break;
        // Hidden or minimised, the game may be ended without warning; what it keeps for that is
        // saved at once.
        if (window.IsVisible() == AppPause::Paused()) {
            AppPause::Set(!window.IsVisible());
            Preferences::Flush();
        }
        sync();
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Step(dt);
        ++frames;

        float viewSpeed = 0.0f;
        if (const Camera* camera = Camera::Main(engine.GetScene())) {
            const glm::vec3 view = camera->WorldToScreen(glm::vec3(0.0f));
            if (lastView && dt > 0.0f) viewSpeed = glm::length(glm::vec2(view - *lastView)) / dt;
            lastView = view;
        }
        pacer.Frame(SecondsSince(start), input.TakeInput() || !Touch::Fingers().empty(), viewSpeed);
        if (!pacer.Calm()) {
            limiter.SetRate(vsyncPaces ? 0.0 : cap);
            limiter.Wait();
            continue;
        }
        limiter.SetRate(pacer.Rate());
        if (window.WaitForEvent(limiter.Next(Clock::now()))) limiter.Restart();
    }
    render.SetBackend(nullptr);
    WriteReport(SecondsSince(start), frames);
    return 0;
}

void GameApp::WriteReport(double wallSeconds, long long frames) {
    if (options.reportPath.empty()) return;
    RunReport::Run run;
    run.profile = options.autoplay ? options.profile : "";
    run.seed = options.seed;
    run.dt = options.headless || !options.screenshot.empty() ? options.dt : 0.0;
    run.runSeconds = runSeconds;
    run.closedSeconds = closedSeconds;
    RunReport::Write(options.reportPath, wallSeconds, frames, run);
}
