/*
 * Runs component hooks in a fixed order over the game objects it owns. Attaching or activating
 * leads to ActivateComponent, which gives Awake and OnEnable and queues Start; an open batch
 * postpones this until EndBatch. RunPendingStarts has to come before an update pass for new
 * components to take part, since RunList skips those not started. Destroy marks and queues;
 * ProcessDestroyed runs the final hooks, clears raw pointers from the update lists and frees
 * memory. Hooks can call back into the scene, so its queues are moved out before they are walked.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/routines/RoutineScheduler.h"

namespace {
Scene* currentScene = nullptr;

// Versions are drawn from one counter for all scenes, so two scenes (even one made where
// another was freed) never show the same version.
uint64_t NextStructureVersion() {
    // The first value handed out is 1, so a cache that starts at version 0, as FindAll's does,
    // can't match before it is filled.
    static uint64_t counter = 0;
    return ++counter;
}

// Parents land in the list before their children. RefreshActivation depends on that: a child's new
// state is computed from its parent's already updated activeInHierarchy.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->GetTransform()->Children()) CollectSubtree(c->GetGameObject(), out);
}
}  // namespace

Scene::Scene(std::string sceneName) : name(std::move(sceneName)), structureVersion(NextStructureVersion()) {
    if (!currentScene) currentScene = this;
}

Scene::~Scene() {
    tearingDown = true;
    // Every component sees OnDisable and OnDestroy while everything else still exists.
    for (auto& o : objects)
        for (size_t i = 0; i < o->components.size(); ++i) DeactivateComponent(o->components[i].get());
    for (auto& o : objects)
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c->awoken) c->OnDestroy();
        }
    for (auto& o : objects)
        for (auto& c : o->components) c->StopAllRoutines();
    objects.clear();
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() { return currentScene; }
void Scene::SetCurrent(Scene* scene) { currentScene = scene; }

GameObject* Scene::NewObject(const std::string& objectName, GameObject* parent) {
    structureVersion = NextStructureVersion();
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* o = owned.get();
    o->scene = this;
    o->name = objectName;
    // The transform is placed by hand, not through AttachComponent: it counts as woken and started
    // from birth and gets no Awake or Start. It must stay the first component, because
    // ProcessDestroyed reads its destroyed flag through components.front().
    auto t = std::make_unique<Transform>();
    t->gameObject = o;
    t->awoken = true;
    t->started = true;
    o->transform = t.get();
    o->components.push_back(std::move(t));
    objects.push_back(std::move(owned));
    if (parent) {
        o->transform->parent = parent->transform;
        parent->transform->children.push_back(o->transform);
        o->layer = parent->layer;
    }
    o->activeInHierarchy = parent ? parent->activeInHierarchy : true;
    o->HierarchyChanged();
    if (batchDepth > 0) batchObjects.push_back(o);
    return o;
}

GameObject* Scene::CreateObject(const std::string& objectName, GameObject* parent) {
    return NewObject(objectName, parent);
}

GameObject* Scene::Instantiate(const Template& t, GameObject* parent) {
    // Local placement: the copy sits at its parent's origin, as the template builds it.
    Batch batch(*this);
    GameObject* root = NewObject(t.name, parent);
    if (t.build) t.build(*root);
    return root;
}

GameObject* Scene::Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
    // Keeps the inner Instantiate from waking anything: with no batch open before, its own batch
    // takes the depth from 2 back to 1, and the copy wakes when this one closes, after the
    // placement below.
    Batch batch(*this);
    GameObject* root = Instantiate(t, parent);
    // Placed after the build, so the given world placement wins over whatever the template gave
    // its root; nothing has woken yet to see the difference.
    root->transform->SetPosition(position);
    root->transform->SetRotation(rotation);
    return root;
}

void Scene::BeginBatch() { ++batchDepth; }

void Scene::EndBatch() {
    if (--batchDepth > 0) return;
    // Depth is already 0 here, so components that an Awake adds wake at once, and a batch opened
    // inside an Awake collects into a fresh list instead of the one being walked.
    auto made = std::move(batchObjects);
    batchObjects.clear();
    for (auto& ref : made) {
        GameObject* o = ref.Get();
        if (!o || !o->activeInHierarchy || o->destroying) continue;
        for (size_t i = 0; i < o->components.size(); ++i) ActivateComponent(o->components[i].get());
    }
}

void Scene::OnComponentAttached(Component* c, bool hasUpdate, bool hasLateUpdate) {
    structureVersion = NextStructureVersion();
    c->gameObject->HierarchyChanged();
    c->creationSeq = nextSeq++;
    c->hasUpdate = hasUpdate;
    c->hasLateUpdate = hasLateUpdate;
    if (hasUpdate) {
        // Listed even while its object is inactive, as RunList filters at call time. The pointer
        // is raw, so it has to leave the list before the component is freed.
        updateList.push_back(c);
        updateListDirty = true;
    }
    if (hasLateUpdate) {
        lateUpdateList.push_back(c);
        lateUpdateListDirty = true;
    }
    if (c->gameObject->activeInHierarchy) ActivateComponent(c);
}

// Awake comes once, even for a disabled component; OnEnable and Start need it enabled as well.
void Scene::ActivateComponent(Component* c) {
    if (c->destroyed || tearingDown) return;
    if (!c->awoken) {
        if (batchDepth > 0) {
            // Woken when the batch closes, also on an object that existed before it opened.
            if (batchObjects.empty() || batchObjects.back().Get() != c->gameObject)
                batchObjects.push_back(c->gameObject);
            return;
        }
        c->awoken = true;
        c->Awake();
    }
    // Tested after Awake, which may itself have disabled the component, deactivated the object or
    // already led to OnEnable through a nested activation.
    if (c->enabled && !c->activeAndEnabled && c->gameObject->activeInHierarchy) {
        c->activeAndEnabled = true;
        c->gameObject->HierarchyChanged();
        c->OnEnable();
        QueueStart(c);
    }
}

void Scene::DeactivateComponent(Component* c) {
    if (!c->activeAndEnabled) return;
    // Cleared before the hook, so a nested call from OnDisable returns at the top and the hook
    // runs once per activation.
    c->activeAndEnabled = false;
    c->gameObject->HierarchyChanged();
    c->StopAllRoutines();
    c->OnDisable();
}

void Scene::QueueStart(Component* c) {
    if (c->started || c->startQueued) return;
    c->startQueued = true;
    pendingStarts.push_back(c);
}

// Touches only objects whose effective state flips: a child with activeSelf false stays inactive
// when its parent turns on, and so do the objects below it. Handles are rechecked because hooks
// run during the walk.
void Scene::RefreshActivation(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (!o) continue;
        GameObject* p = o->Parent();
        bool should = o->activeSelf && (p ? p->activeInHierarchy : true) && !tearingDown;
        if (should == o->activeInHierarchy) continue;
        structureVersion = NextStructureVersion();
        o->activeInHierarchy = should;
        o->HierarchyChanged();
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (should)
                ActivateComponent(c);
            else
                DeactivateComponent(c);
            if (!ref) break;
        }
    }
}

void Scene::RunPendingStarts() {
    // A Start may activate further components; they queue anew and start in another round of this
    // same call. The order holds within a round, not across rounds.
    while (!pendingStarts.empty()) {
        auto batch = std::move(pendingStarts);
        pendingStarts.clear();
        batch.erase(std::remove_if(batch.begin(), batch.end(), [](const Ref<Component>& r) { return !r; }),
                    batch.end());
        // Unmarked before any Start runs: a component skipped below because an earlier Start
        // disabled it can then queue again when re-enabled.
        for (auto& ref : batch) ref->startQueued = false;
        // Entries with order 0 and sequence 3, order -10 and sequence 5, order 0 and sequence 1
        // start as sequences 5, 1, 3. Dead handles had to go first, since the comparator
        // dereferences both sides.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
            return a->creationSeq < b->creationSeq;
        });
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c || c->started || !c->activeAndEnabled || c->destroyed) continue;
            c->started = true;
            c->Start();
        }
    }
}

void Scene::SortList(std::vector<Component*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    auto before = [](const Component* a, const Component* b) {
        if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
        return a->creationSeq < b->creationSeq;
    };
    // Usually the list only lost the dead and gained newer components at its end: still in order.
    if (!std::is_sorted(list.begin(), list.end(), before)) std::stable_sort(list.begin(), list.end(), before);
}

void Scene::RunList(std::vector<Component*>& list, bool& dirty, bool late) {
    if (dirty) {
        SortList(list);
        dirty = false;
    }
    // Indexing, not iterators: an Update may add components (appended, run from next frame).
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->activeAndEnabled || !c->started || c->destroyed) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void Scene::RunUpdate() { RunList(updateList, updateListDirty, false); }
void Scene::RunLateUpdate() { RunList(lateUpdateList, lateUpdateListDirty, true); }

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroying) return;
    structureVersion = NextStructureVersion();
    // Only a mark: the object keeps its activation and its components keep updating until
    // ProcessDestroyed, though FindFirst and FindByName already pass over it. The mark also makes
    // a second Destroy do nothing.
    object->destroying = true;
    pendingDestroyObjects.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed) return;
    if (component == component->gameObject->transform) return;  // a transform goes with its object
    component->destroyed = true;
    pendingDestroyComponents.push_back(component);
}

void Scene::DestroyComponentNow(Component* c) {
    DeactivateComponent(c);
    if (c->awoken) c->OnDestroy();
}

void Scene::DestroyNow(GameObject* object) {
    // Already gone with an ancestor destroyed earlier in this pass.
    if (object->transform->destroyed) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // A separate pass, so OnDisable has reached the whole subtree before the first OnDestroy runs.
    for (GameObject* o : subtree) {
        o->destroying = true;
        o->activeInHierarchy = false;
        for (size_t i = 0; i < o->components.size(); ++i) DeactivateComponent(o->components[i].get());
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            // Within Scene, a transform is marked only here, so its flag tells the early return
            // above and the freeing in ProcessDestroyed that this object's hooks have run.
            c->destroyed = true;
            if (c->awoken) c->OnDestroy();
        }
    object->transform->Detach();
}

void Scene::ProcessDestroyed() {
    if (pendingDestroyObjects.empty() && pendingDestroyComponents.empty()) return;
    structureVersion = NextStructureVersion();
    bool anyObject = false;
    // Loops because OnDisable or OnDestroy may destroy more; those requests are finished in the
    // same call.
    while (!pendingDestroyObjects.empty() || !pendingDestroyComponents.empty()) {
        auto comps = std::move(pendingDestroyComponents);
        pendingDestroyComponents.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            DestroyComponentNow(c);
            // Nulled, not erased: RunList skips the hole and the next SortList drops it. This must
            // precede the erase below, which frees the component.
            if (c->hasUpdate)
                std::replace(updateList.begin(), updateList.end(), c, static_cast<Component*>(nullptr));
            if (c->hasLateUpdate)
                std::replace(lateUpdateList.begin(), lateUpdateList.end(), c,
                             static_cast<Component*>(nullptr));
            GameObject* owner = c->gameObject;
            auto& list = owner->components;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
            owner->HierarchyChanged();
        }
        auto objs = std::move(pendingDestroyObjects);
        pendingDestroyObjects.clear();
        for (auto& ref : objs) {
            GameObject* o = ref.Get();
            if (!o) continue;
            DestroyNow(o);
            anyObject = true;
        }
    }
    // What the destroy hooks looked up may have been removed since.
    structureVersion = NextStructureVersion();
    if (!anyObject) return;
    // Drop the dead from the update lists before freeing them.
    auto dead = [](Component* c) { return c && c->gameObject->destroying && c->destroyed; };
    for (auto& c : updateList)
        if (dead(c)) c = nullptr;
    for (auto& c : lateUpdateList)
        if (dead(c)) c = nullptr;
    updateListDirty = lateUpdateListDirty = true;
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const std::unique_ptr<GameObject>& o) {
                                     // Both flags are needed: destroying alone can mean only that
                                     // Destroy was called, while the transform's flag shows
                                     // DestroyNow has handled the object.
                                     return o->destroying && o->components.front()->destroyed;
                                 }),
                  objects.end());
}

GameObject* Scene::FindByName(const std::string& objectName) const {
    // Scans in creation order, so the oldest of several equal names wins, active or not.
    for (const auto& o : objects)
        if (o->name == objectName && !o->destroying) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects)
        if (!o->transform->parent) out.push_back(o.get());
    return out;
}
