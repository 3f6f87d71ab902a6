// The real play scene, as the app runs it headless: registered and loaded through GameScenes and
// the scene manager, with the touch, UI and physics systems, a fixed frame time and a fixed
// seed. Preferences live in memory unless a test opens a save file. The design data are the
// defaults unless a fixture passes other data, which must outlive the test (the content library
// is kept per design object).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "content/Design.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Random.h"
#include "engine/platform/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/foundations/SceneInstance.h"
#include "game/loot/CameraLooter.h"
#include "game/loot/LootableOre.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmer.h"
#include "game/world/DigManager.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceLayer.h"
#include "game/world/SurfaceManager.h"
#include "support/SceneLookup.h"
#include "tools/AutoPlayer.h"
#include "tools/GameScenes.h"
#include "tools/RunStats.h"

class PlayFixture : public testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr uint32_t SEED = 1;

    PlayFixture() : design(Design::Defaults()) {}
    explicit PlayFixture(const Design& data) : design(data) {}

    void SetUp() override {
        Time::Reset();
        Touch::Reset();
        Random::Seed(SEED);
        Preferences::UseMemory();
        SceneManager::Clear();
        GameScenes::ApplySettings(design);
        GameScenes::Register(design, options);
        // The play index in the fixture's form (the game's default unless a fixture picks one).
        SceneManager::Register(GameScenes::PLAY_INDEX, "Play",
                               [this] { return GameScenes::BuildPlay(design, form); });
        engine = std::make_unique<Engine>();
        engine->AddSystem(&touch);
        GameScenes::AddSystems(*engine, options);
    }

    void TearDown() override {
        Close();
        SceneManager::Clear();
        Touch::Reset();
        Preferences::UseMemory();
    }

    // Tears the engine down with its scene, as quitting the app does.
    void Close() {
        if (!engine) return;
        if (engine->HasSystem(&bot)) engine->RemoveSystem(&bot);
        GameScenes::RemoveSystems(*engine);
        engine->RemoveSystem(&touch);
        engine.reset();
    }

    // A new engine after Close(), for a restart.
    void Reopen() {
        Close();
        Time::Reset();
        Touch::Reset();
        Random::Seed(SEED);
        engine = std::make_unique<Engine>();
        engine->AddSystem(&touch);
        GameScenes::AddSystems(*engine, options);
    }

    // Builds the play scene and runs its first frame, in which the scene starts.
    void LoadPlay() {
        SceneManager::LoadScene(GameScenes::PLAY_INDEX);
        // The app's scene builder attaches the run counter; a scene built without one gets it here.
        if (!RunStats::Find(Scene())) RunStats::Attach(Scene());
        Step();
    }

    void UseBot() { engine->AddSystem(&bot); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(DT);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / DT + 0.5f)); }
    // Steps until the condition holds; false when it still does not after `seconds`.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        const int frames = static_cast<int>(seconds / DT + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    // A path of this test's own in the temporary folder: tests run in parallel processes, whose
    // addresses may well be the same (the sanitizers fix the layout), so it names the process and
    // the test.
    [[nodiscard]] static std::filesystem::path TempPath(const std::string& stem) {
        const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "test";
        for (char& ch : name)
            if (ch == '/') ch = '_';
        return std::filesystem::temp_directory_path() /
               ("deepdig-" + stem + "-" + std::to_string(::getpid()) + "-" + name);
    }

    [[nodiscard]] ::Scene& Scene() { return engine->GetScene(); }
    [[nodiscard]] static DigManager& Dig() { return DigManager::Instance(); }
    [[nodiscard]] static FarmManager& Roster() { return FarmManager::Instance(); }
    [[nodiscard]] static PlayerMoney& Money() { return Player::Instance().Money(); }
    [[nodiscard]] static PlayerXP& XP() { return Player::Instance().XP(); }
    [[nodiscard]] static SurfaceManager& Surface() {
        SurfaceManager* s = SurfaceManager::Instance();
        if (!s) throw std::runtime_error("the play scene has no SurfaceManager");
        return *s;
    }
    // The shop floor by index, ground floor first, and its shopkeeper.
    [[nodiscard]] static SurfaceLayer& Floor(int index) {
        SurfaceLayer* f = Surface().SortedLayers().at(static_cast<size_t>(index)).Get();
        if (!f) throw std::runtime_error("no floor " + std::to_string(index));
        return *f;
    }
    [[nodiscard]] static Shopkeeper& Keeper(int floor) {
        Shopkeeper* k = Floor(floor).GetShopkeeper();
        if (!k) throw std::runtime_error("no shopkeeper on floor " + std::to_string(floor));
        return *k;
    }
    [[nodiscard]] GameObject& Named(const char* name) { return ObjectNamed(Scene(), name); }
    [[nodiscard]] RunStats& Stats() {
        RunStats* s = RunStats::Find(Scene());
        if (!s) throw std::runtime_error("the play scene has no RunStats");
        return *s;
    }
    [[nodiscard]] static Farmer& Worker(int id) {
        Farmer* f = Roster().Farmers().at(static_cast<size_t>(id)).Get();
        if (!f) throw std::runtime_error("no worker " + std::to_string(id));
        return *f;
    }
    [[nodiscard]] Camera& MainCamera() {
        Camera* c = Camera::Main(Scene());
        if (!c) throw std::runtime_error("no main camera");
        return *c;
    }
    [[nodiscard]] glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(MainCamera().WorldToScreen(world)); }

    // The loot pieces lying where a sweep takes them.
    [[nodiscard]] std::vector<LootableOre*> LyingPieces() {
        std::vector<LootableOre*> out;
        const int lootable = Layers::NameToLayer(LootableOre::LOOTABLE_LAYER);
        for (LootableOre* ore : Scene().FindAll<LootableOre>())
            if (ore->GetGameObject()->layer == lootable && !ore->IsLooted()) out.push_back(ore);
        return out;
    }

    // The screen point of a widget's centre.
    [[nodiscard]] static glm::vec2 CenterOf(GameObject& object) {
        Widget* w = Widget::LayoutOwner(object);
        if (!w) throw std::runtime_error("no widget on " + object.name);
        return w->ScreenRect().Center();
    }

    void Tap(int finger, glm::vec2 at) {
        Touch::Inject(finger, at, true);
        Step();
        Touch::Inject(finger, at, false);
        Step();
    }

    // One tap on whichever of the shop's HUD buttons is on screen, upgrade or build; exactly one
    // of them is (use under ASSERT_NO_FATAL_FAILURE).
    void TapTheShopButton() {
        GameObject& upgrade = Named("Upgrade Button");
        GameObject& build = Named("Build Button");
        ASSERT_NE(upgrade.ActiveInHierarchy(), build.ActiveInHierarchy()) << "the shop's buttons take turns";
        Tap(1, CenterOf(upgrade.ActiveInHierarchy() ? upgrade : build));
    }

    // One finger down on the tray's floor, over every lying piece in turn, and up (use under
    // ASSERT_NO_FATAL_FAILURE).
    void SweepOverEveryPiece() {
        const LayerMask bottom = CameraLooter::Instance().bottomLayer;
        const GameObject* floor = nullptr;
        for (Collider* c : Scene().FindAll<Collider>())
            if (bottom.Contains(c->GetGameObject()->layer)) floor = c->GetGameObject();
        ASSERT_NE(floor, nullptr);
        glm::vec2 at = ScreenOf(floor->GetTransform()->GetPosition());
        Touch::Inject(1, at, true);
        Step();
        for (LootableOre* piece : LyingPieces()) {
            const glm::vec2 target = ScreenOf(piece->GetTransform()->GetPosition());
            for (int i = 1; i <= 4; ++i) {
                Touch::Inject(1, at + (target - at) * (static_cast<float>(i) / 4.0f), true);
                Step();
            }
            at = target;
        }
        Touch::Inject(1, at, false);
        Step();
    }

    const Design& design;
    // Set in a fixture's constructor to play the other form.
    PlayScene::Form form = GameScenes::PLAY_FORM;
    AppOptions options;
    // The systems outlive the engine, which calls them while it closes.
    TouchSystem touch;
    UiSystem ui;
    AutoPlayer bot;
    std::unique_ptr<Engine> engine;
};
