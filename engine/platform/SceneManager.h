// Scenes by build index, like a build's scene list: each registered with a name and a factory
// that builds it. LoadScene replaces the running scene through the engine (now, or at the end
// of the running frame); LoadSceneAsync lets at least one more frame of the current scene run
// and replaces it at the end of a later frame. Registrations belong to the process.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/SceneLoad.h"

class Scene;

class SceneManager : public EngineSystem {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    // Replaces any scene registered under the same index.
    static void Register(int buildIndex, std::string name, Factory factory);
    [[nodiscard]] static bool IsRegistered(int buildIndex);
    // Throws std::out_of_range for an index that is not registered.
    [[nodiscard]] static const std::string& SceneName(int buildIndex);

    // Throws std::out_of_range for an unknown index and std::logic_error without a running engine.
    static void LoadScene(int buildIndex);
    static SceneLoad LoadSceneAsync(int buildIndex);

    // Build index of the running scene, or -1 when it was not loaded through the manager.
    [[nodiscard]] static int ActiveSceneIndex();

    // Drops every registration and every load still waiting (tests).
    static void Clear();

    // The engine's hooks: waiting loads complete at the end of a frame.
    void FrameEnd(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

private:
    struct Entry {
        std::string name;
        Factory factory;
    };
    struct Pending {
        int buildIndex;
        uint64_t requestedFrame;
        std::shared_ptr<SceneLoad::State> state;
    };

    SceneManager();
    static SceneManager& Instance();
    // Makes sure the running engine calls this manager's hooks.
    static void Attach();
    static const Entry& Find(int buildIndex);
    static void Swap(int buildIndex, std::shared_ptr<SceneLoad::State> state);

    std::map<int, Entry> scenes;
    std::vector<Pending> pending;
    int activeIndex = -1;
};
