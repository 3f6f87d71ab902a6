// The Instance accessor shared by every scene-wide manager: a cached reference, refreshed by a
// scene search when empty or destroyed. Get() throws "<Name> is missing!" when there is none;
// Find() quietly yields nullptr. A search that found nothing is not repeated until the scene
// changes (another scene, or an object or component added, removed, shown or hidden), so
// asking every frame for a manager the scene does not have costs no scan.
//
//   static DigManager& Instance() { return SceneInstance<DigManager>::Get("DigManager"); }
#pragma once
#include <cstdint>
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
        if (scene && hiddenMissVersion != scene->StructureVersion()) {
            if (T* hidden = scene->FindFirst<T>(true)) return *hidden;
            hiddenMissVersion = scene->StructureVersion();
        }
        return Get(className);
    }

    [[nodiscard]] static T* Find() {
        T* t = cached.Get();
        if (t && !t->GetGameObject()->IsDestroying()) return t;
        Scene* scene = Scene::Current();
        if (!scene) {
            cached.Reset();
            return nullptr;
        }
        if (!t && missVersion == scene->StructureVersion()) return nullptr;
        t = scene->FindFirst<T>();
        cached = t;
        missVersion = t ? NO_MISS : scene->StructureVersion();
        return t;
    }

    // Forgets the cached reference (tests that swap scenes within one frame).
    static void Reset() {
        cached.Reset();
        missVersion = hiddenMissVersion = NO_MISS;
    }

private:
    static constexpr uint64_t NO_MISS = 0;  // scene versions start at 1
    static inline Ref<T> cached;
    // The scene version at which the last search found none (active, or at all), or NO_MISS.
    static inline uint64_t missVersion = NO_MISS;
    static inline uint64_t hiddenMissVersion = NO_MISS;
};
