// Hands out copies of templates and takes them back, so the effects, loot pieces and texts that
// come and go all game long are each built once. Used through static calls:
//
//   GameObject* fx = ObjectPool::Take(hitEffect, position, rotation);
//   ObjectPool::Return(fx, 1.5f);  // back in the pool 1.5 s (scaled) from now
//
// The pool serves the running scene: its copies, and the inactive "ObjectPool" object they wait
// under, belong to that scene and die with it; the next scene starts with an empty pool. The pool
// is an EngineSystem (it joins the running engine by itself on first use) and hands timed returns
// back at the end of the frame, after deferred destruction.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

class GameObject;
class Scene;
struct Template;

class ObjectPool : public EngineSystem {
public:
    // A waiting copy of t (the one returned last), or a new one when none waits; placed at the
    // world position and rotation, under parent (none: a root), active. Components of a new copy
    // wake once it is placed; a reused copy sees OnEnable again but not Awake.
    static GameObject* Take(const Template& t, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);
    // Deactivates the copy at once (its routines end) and parks it under the pool. Returning a
    // copy that is already back does nothing; an object the pool did not hand out is destroyed
    // with a warning.
    static void Return(GameObject* object);
    // Returns it after `seconds` of scaled time, at the end of that frame. A later call for the
    // same copy replaces the earlier one; Take and Return cancel it.
    static void Return(GameObject* object, float seconds);

    // The rotation t gives its own root (what a copy would have if placed without one).
    [[nodiscard]] static glm::quat TemplateRotation(const Template& t);
    // Copies of t waiting in the running scene's pool.
    [[nodiscard]] static int FreeCount(const Template& t);
    // The running scene's pool holder, or nullptr before the pool is first used there.
    [[nodiscard]] static GameObject* Holder();

    [[nodiscard]] static ObjectPool& Instance();

    // How many copies have been handed out for the first time, in every scene so far: while it
    // stays the same, every copy in play is one that was in play before.
    [[nodiscard]] static uint64_t FirstTakes() { return firstTakes; }

    void FrameEnd(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

private:
    struct Copy {
        const Template* source = nullptr;
        bool free = false;
        uint64_t returnSerial = 0;  // the timed return that still counts, 0 for none
        bool handedOut = false;     // taken at least once
    };
    static inline uint64_t firstTakes = 0;
    struct TimedReturn {
        Ref<GameObject> object;
        uint64_t serial;
        double at;
    };
    struct TemplateInfo {
        glm::vec3 scale{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool rotationKnown = false;
    };

    ObjectPool();
    // Follows the running scene: a new scene (or a lost holder) means a new, empty pool.
    void Bind();
    void Forget();
    GameObject* TakeFree(const Template& t);
    GameObject* MakeCopy(const Template& t, bool parked);
    void Park(GameObject* object, Copy& copy);
    Copy* Find(const GameObject* object);
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

    Scene* scene = nullptr;
    Ref<GameObject> holder;
    std::unordered_map<uint64_t, Copy> copies;
    std::unordered_map<const Template*, std::vector<Ref<GameObject>>> freeCopies;
    std::unordered_map<const Template*, TemplateInfo> templates;
    std::vector<TimedReturn> timed;
    std::vector<TimedReturn> dueScratch;
    // The table of copies is swept for destroyed ones once it holds this many entries.
    static constexpr size_t MIN_SWEEP_SIZE = 64;
    size_t sweepAt = MIN_SWEEP_SIZE;
    uint64_t nextSerial = 1;
};
