// The game's scenes and the engine systems they need, as the app sees them: the start-up scene
// (build index 0), the play scene (1), and named scenes for development (demo, hud).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "content/PlayScene.h"

struct AppOptions;
struct Design;
struct RunRecord;
class AutoPlayer;
class Engine;
class Scene;

class GameScenes {
public:
    static constexpr int STARTUP_INDEX = 0;
    static constexpr int PLAY_INDEX = 1;

    // Registers the build indices with the scene manager; the play scene reads `design`, which
    // must outlive every load. The play scene gets its run counter when the options ask for a
    // report or the bot.
    static void Register(const Design& design, const AppOptions& options);
    // The play scene as the app runs it: PlayScene, with the run counter the report and the bot's
    // runs read when they are asked for.
    [[nodiscard]] static std::unique_ptr<Scene> BuildPlay(const Design& design);
    [[nodiscard]] static std::unique_ptr<Scene> BuildPlay(const Design& design, PlayScene::Form form);
    // The form the game plays (build index 1).
    static constexpr PlayScene::Form PLAY_FORM = PlayScene::Form::Diner;
    // Touch thresholds and other process-wide settings from the design data.
    static void ApplySettings(const Design& design);
    // Physics, the player bot (with --autoplay, playing the options' profile) and whatever else
    // runs beside the scene.
    static void AddSystems(Engine& engine, const AppOptions& options);
    static void RemoveSystems(Engine& engine);
    // The bot AddSystems puts in.
    [[nodiscard]] static const AutoPlayer& Bot();
    // The next play scene built continues this run's count (see RunStats::Resume).
    static void CarryRunStats(const RunRecord& record, double runSeconds);

    [[nodiscard]] static bool IsNamed(const std::string& name);
    [[nodiscard]] static std::string NamedList();
    [[nodiscard]] static std::function<std::unique_ptr<Scene>()> Named(const std::string& name,
                                                                       const Design& design);
};
