// Owns the game objects of one scene and runs their lifecycle: creation, activation, the
// per-frame calls and destruction at the end of the frame.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct Template;

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }
    // The scene the engine is running (the newest one when none is installed).
    [[nodiscard]] static Scene* Current();
    static void SetCurrent(Scene* scene);

    // A new, active object at the origin, under parent when given.
    GameObject* CreateObject(const std::string& objectName, GameObject* parent = nullptr);
    // A copy of a template. The whole copy is built before any of its components wakes.
    // Without a position the copy keeps the template's local placement under parent; with
    // one, position and rotation are world values.
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);

    // Deferred to the end of the frame; children go with their parent.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // While a batch is open, components do not wake; closing the outermost batch wakes every
    // object made in it, in creation order, like a scene that has finished loading.
    void BeginBatch();
    void EndBatch();
    struct Batch {
        explicit Batch(Scene& s) : scene(s) { scene.BeginBatch(); }
        ~Batch() { scene.EndBatch(); }
        Scene& scene;
    };

    template <class T>
    [[nodiscard]] T* FindFirst(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindAll(bool includeInactive = false) const;
    [[nodiscard]] GameObject* FindByName(const std::string& objectName) const;
    [[nodiscard]] std::vector<GameObject*> Roots() const;
    [[nodiscard]] size_t ObjectCount() const { return objects.size(); }
    // Changes whenever what FindFirst and FindAll can see may have changed: an object made,
    // activated, deactivated, moved to another parent or destroyed, a component added or
    // removed. Different scenes never share a value, so a (scene, version) pair names one
    // state of one scene; look-ups cache their answers, misses included, against it.
    [[nodiscard]] uint64_t StructureVersion() const { return structureVersion; }

    // Frame steps, called by the Engine.
    void RunPendingStarts();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyed();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject* NewObject(const std::string& objectName, GameObject* parent);
    void OnComponentAttached(Component* c, bool hasUpdate, bool hasLateUpdate);
    void RefreshActivation(GameObject* root);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void QueueStart(Component* c);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    static void RunList(std::vector<Component*>& list, bool& dirty, bool late);
    static void SortList(std::vector<Component*>& list);

    std::string name;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    bool updateListDirty = false;
    bool lateUpdateListDirty = false;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<GameObject>> pendingDestroyObjects;
    std::vector<Ref<Component>> pendingDestroyComponents;
    std::vector<Ref<GameObject>> batchObjects;
    int batchDepth = 0;
    uint64_t nextSeq = 1;
    uint64_t structureVersion;
    bool tearingDown = false;
};

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
    for (const auto& o : objects) {
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (o->IsDestroying()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    // The answer holds until the scene's structure changes: callers that ask every frame (bots,
    // markers that follow the newest piece) pay one scan per change, not one per call.
    struct Answer {
        uint64_t version = 0;
        std::vector<T*> found;
    };
    static Answer answers[2];
    Answer& answer = answers[includeInactive ? 1 : 0];
    if (answer.version != structureVersion) {
        answer.found.clear();
        for (const auto& o : objects) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            for (const auto& c : o->Components())
                if (T* t = ComponentCast<T>(c.get())) answer.found.push_back(t);
        }
        answer.version = structureVersion;
    }
    return answer.found;
}
