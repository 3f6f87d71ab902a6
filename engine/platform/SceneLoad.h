// What SceneManager::LoadSceneAsync hands back: lets the caller watch a background load.
#pragma once
#include <memory>

class SceneLoad {
public:
    SceneLoad() = default;

    // True once the loaded scene has replaced the previous one.
    [[nodiscard]] bool IsDone() const { return state && state->done; }
    // 0 while waiting, 1 when done.
    [[nodiscard]] float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    [[nodiscard]] int SceneIndex() const { return state ? state->sceneIndex : -1; }
    [[nodiscard]] bool IsValid() const { return state != nullptr; }

private:
    friend class SceneManager;
    struct State {
        int sceneIndex = -1;
        bool done = false;
    };
    explicit SceneLoad(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::shared_ptr<State> state;
};
