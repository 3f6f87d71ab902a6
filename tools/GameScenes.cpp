/*
 * Connects the engine to the scenes, the physics and the bot. Register decides whether runs are
 * counted and gives the scene manager builders that read the design at each load. Play scenes are
 * then made by BuildPlay, which attaches the run counter and uses up a carried run, so
 * CarryRunStats has to come before the build that continues it. AddSystems and RemoveSystems work
 * on the same two static systems.
 */
#include "tools/GameScenes.h"

#include <optional>

#include "app/AppOptions.h"
#include "content/DemoScene.h"
#include "content/Design.h"
#include "content/HudTestScene.h"
#include "content/PlayScene.h"
#include "content/StartupScene.h"
#include "engine/core/Engine.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SceneManager.h"
#include "tools/AutoPlayer.h"
#include "tools/PlayerProfile.h"
#include "tools/RunRecord.h"
#include "tools/RunStats.h"

namespace {
// Static: systems outlive the engine, which still calls them while it closes.
PhysicsWorld physics;
AutoPlayer bot;
// The play scene counts its run only for a report or the bot; the plain game does not.
bool countRuns = true;
struct Carried {
    RunRecord record;
    double runSeconds;
};
std::optional<Carried> carried;

struct NamedScene {
    const char* name;
    std::unique_ptr<Scene> (*build)(const Design&);
};
// "play" takes PLAY_FORM, so it follows a change of the game's form, while "crowd" and "diner"
// stay fixed to theirs.
const NamedScene NAMED[] = {
    {"startup", &StartupScene::Build},
    {"play", [](const Design& d) { return GameScenes::BuildPlay(d); }},
    {"crowd", [](const Design& d) { return GameScenes::BuildPlay(d, PlayScene::Form::StreetCrowd); }},
    {"diner", [](const Design& d) { return GameScenes::BuildPlay(d, PlayScene::Form::Diner); }},
    {"hud", &HudTestScene::Build},
    {"demo", [](const Design&) { return DemoScene::Build(); }},
};
}  // namespace

void GameScenes::Register(const Design& design, const AppOptions& options) {
    // Until this runs the flag is true, so a play scene built by name without Register is counted.
    countRuns = options.autoplay || !options.reportPath.empty() || options.countRun;
    const Design* d = &design;
    SceneManager::Register(STARTUP_INDEX, "Startup", [d] { return StartupScene::Build(*d); });
    SceneManager::Register(PLAY_INDEX, "Play", [d] { return BuildPlay(*d); });
}

std::unique_ptr<Scene> GameScenes::BuildPlay(const Design& design) { return BuildPlay(design, PLAY_FORM); }

std::unique_ptr<Scene> GameScenes::BuildPlay(const Design& design, PlayScene::Form form) {
    auto scene = PlayScene::Build(design, form);
    // A carried run gets its counter even when counting is off, since its record needs a RunStats
    // to continue in.
    if (!countRuns && !carried) return scene;
    // Made after the scene's batch has closed: it subscribes in its Start, when every object it
    // listens to exists, and being the newest object it leaves the others' start order alone.
    RunStats& stats = RunStats::Attach(*scene);
    if (carried) {
        stats.Resume(carried->record, carried->runSeconds);
        // Emptied so that the next load of the play scene starts a count of its own.
        carried.reset();
    }
    return scene;
}

void GameScenes::ApplySettings(const Design& design) {
    Touch::SetTapThreshold(design.touch.tapThreshold);
    Touch::SetSwipeThreshold(design.touch.swipeThreshold);
    PlayScene::SetExecutionOrder();
}

void GameScenes::AddSystems(Engine& engine, const AppOptions& options) {
    engine.AddSystem(&physics);
    if (options.autoplay) {
        AutoPlayer::Settings settings = PlayerProfile::Named(options.profile).settings;
        // The option can only switch this on; a profile that already asks for it keeps it.
        settings.keepFever = settings.keepFever || options.keepFever;
        bot.SetSettings(settings);
        engine.AddSystem(&bot);
    }
}

const AutoPlayer& GameScenes::Bot() { return bot; }

void GameScenes::CarryRunStats(const RunRecord& record, double runSeconds) {
    carried = Carried{record, runSeconds};
}

void GameScenes::RemoveSystems(Engine& engine) {
    engine.RemoveSystem(&bot);
    engine.RemoveSystem(&physics);
}

bool GameScenes::IsNamed(const std::string& name) {
    for (const auto& n : NAMED)
        if (name == n.name) return true;
    return false;
}

std::string GameScenes::NamedList() {
    std::string out;
    for (const auto& n : NAMED) out += (out.empty() ? "" : ", ") + std::string(n.name);
    return out;
}

std::function<std::unique_ptr<Scene>()> GameScenes::Named(const std::string& name, const Design& design) {
    for (const auto& n : NAMED)
        if (name == n.name) {
            auto build = n.build;
            const Design* d = &design;
            // Each call builds a new scene and reads the design at that moment, so the design must
            // outlive the returned function.
            return [build, d] { return build(*d); };
        }
    // An empty function for an unknown name; calling it would throw std::bad_function_call, so
    // test it or ask IsNamed first.
    return {};
}
