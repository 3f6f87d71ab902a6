#include "engine/platform/SceneManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

SceneManager::SceneManager() {
    order = 1000;  // after every other end-of-frame step of the frame it ends
}

SceneManager& SceneManager::Instance() {
    static SceneManager manager;
    return manager;
}

void SceneManager::Attach() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("SceneManager: no engine is running");
    if (!engine->HasSystem(&Instance())) engine->AddSystem(&Instance());
}

void SceneManager::Register(int buildIndex, std::string name, Factory factory) {
    Instance().scenes[buildIndex] = Entry{std::move(name), std::move(factory)};
}

bool SceneManager::IsRegistered(int buildIndex) { return Instance().scenes.count(buildIndex) != 0; }

const SceneManager::Entry& SceneManager::Find(int buildIndex) {
    auto& scenes = Instance().scenes;
    auto it = scenes.find(buildIndex);
    if (it == scenes.end())
        throw std::out_of_range("SceneManager: no scene has build index " + std::to_string(buildIndex));
    return it->second;
}

const std::string& SceneManager::SceneName(int buildIndex) { return Find(buildIndex).name; }

int SceneManager::ActiveSceneIndex() { return Instance().activeIndex; }

void SceneManager::Swap(int buildIndex, std::shared_ptr<SceneLoad::State> state) {
    Factory factory = Find(buildIndex).factory;
    Attach();
    // The index becomes active when the engine actually builds the scene, after the old one
    // has been unloaded (which resets it).
    Engine::Current()->LoadScene([factory, buildIndex, state]() {
        std::unique_ptr<Scene> scene = factory();
        Instance().activeIndex = buildIndex;
        if (state) state->done = true;
        return scene;
    });
}

void SceneManager::LoadScene(int buildIndex) { Swap(buildIndex, nullptr); }

SceneLoad SceneManager::LoadSceneAsync(int buildIndex) {
    Find(buildIndex);
    Attach();
    auto state = std::make_shared<SceneLoad::State>();
    state->sceneIndex = buildIndex;
    Instance().pending.push_back({buildIndex, Time::FrameCount(), state});
    return SceneLoad(state);
}

void SceneManager::FrameEnd(Scene& /*scene*/) {
    // One load per frame, in the order asked; each only once a whole frame has passed since.
    if (pending.empty() || Time::FrameCount() <= pending.front().requestedFrame) return;
    Pending next = std::move(pending.front());
    pending.erase(pending.begin());
    Swap(next.buildIndex, std::move(next.state));
}

void SceneManager::SceneUnloading(Scene& /*scene*/) { activeIndex = -1; }

void SceneManager::Clear() {
    auto& m = Instance();
    m.scenes.clear();
    m.pending.clear();
    m.activeIndex = -1;
}
