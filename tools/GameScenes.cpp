#include "tools/GameScenes.h"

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
#include "tools/RunStats.h"

namespace {
// Static: systems outlive the engine, which still calls them while it closes.
PhysicsWorld physics;
AutoPlayer bot;

struct NamedScene {
    const char* name;
    std::unique_ptr<Scene> (*build)(const Design&);
};
const NamedScene NAMED[] = {
    {"startup", &StartupScene::Build},
    {"play", [](const Design& d) { return GameScenes::BuildPlay(d); }},
    {"crowd", [](const Design& d) { return GameScenes::BuildPlay(d, PlayScene::Form::StreetCrowd); }},
    {"diner", [](const Design& d) { return GameScenes::BuildPlay(d, PlayScene::Form::Diner); }},
    {"hud", &HudTestScene::Build},
    {"demo", [](const Design&) { return DemoScene::Build(); }},
};
}  // namespace

void GameScenes::Register(const Design& design, const AppOptions& /*options*/) {
    const Design* d = &design;
    SceneManager::Register(STARTUP_INDEX, "Startup", [d] { return StartupScene::Build(*d); });
    SceneManager::Register(PLAY_INDEX, "Play", [d] { return BuildPlay(*d); });
}

std::unique_ptr<Scene> GameScenes::BuildPlay(const Design& design) { return BuildPlay(design, PLAY_FORM); }

std::unique_ptr<Scene> GameScenes::BuildPlay(const Design& design, PlayScene::Form form) {
    auto scene = PlayScene::Build(design, form);
    // Made after the scene's batch has closed: it subscribes in its Start, when every object it
    // listens to exists, and being the newest object it leaves the others' start order alone.
    RunStats::Attach(*scene);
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
        AutoPlayer::Settings settings = bot.GetSettings();
        settings.keepFever = options.keepFever;
        bot.SetSettings(settings);
        engine.AddSystem(&bot);
    }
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
            return [build, d] { return build(*d); };
        }
    return {};
}
