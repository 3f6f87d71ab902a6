// The Instance accessor shared by every scene-wide manager: a cached reference, refreshed by a
// scene search when empty or destroyed. Get() throws "<Name> is missing!" when there is none;
// Find() quietly yields nullptr.
//
//   static DigManager& Instance() { return SceneInstance<DigManager>::Get("DigManager"); }
#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

template <class T>
class SceneInstance {
public:
    [[nodiscard]] static T& Get(const char* className) {
        if (T* t = Find()) return *t;
        throw std::runtime_error(std::string(className) + " is missing!");
    }

    // Also finds an inactive one: components hidden as part of their normal life (buttons that
    // take turns on screen) are still the scene's.
    [[nodiscard]] static T& GetIncludingHidden(const char* className) {
        if (T* t = Find()) return *t;
        Scene* scene = Scene::Current();
        if (T* hidden = scene ? scene->FindFirst<T>(true) : nullptr) return *hidden;
        return Get(className);
    }

    [[nodiscard]] static T* Find() {
        T* t = cached.Get();
        if (t && !t->GetGameObject()->IsDestroying()) return t;
        Scene* scene = Scene::Current();
        t = scene ? scene->FindFirst<T>() : nullptr;
        cached = t;
        return t;
    }

    // Forgets the cached reference (tests that swap scenes within one frame).
    static void Reset() { cached.Reset(); }

private:
    static inline Ref<T> cached;
};
