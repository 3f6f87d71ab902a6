/*
 * Holds a game object's own activation flag, component list and hierarchy version, and leaves
 * lifecycle work to its Scene. Activation and attachment update local state first and then call
 * the scene, which may run component hooks before returning. Parent and child look-ups go through
 * the transform tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Scene.h"

GameObject::~GameObject() {
    // Components go in reverse order of attachment; the transform (first) goes last.
    while (!components.empty()) components.pop_back();
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    scene->RefreshActivation(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, std::type_index type, bool hasUpdate,
                                       bool hasLateUpdate) {
    Component* raw = c.get();
    raw->gameObject = this;
    raw->executionOrder = ExecutionOrder::Get(type);
    components.push_back(std::move(c));
    // Owner, execution order and list entry must be in place by now: this call may run Awake,
    // which can use them.
    scene->OnComponentAttached(raw, hasUpdate, hasLateUpdate);
    return raw;
}

void GameObject::HierarchyChanged() {
    static uint64_t counter = 0;
    // The whole chain shares one value: with the counter at 7, this object and its ancestors
    // become 8, while siblings keep theirs.
    const uint64_t version = ++counter;
    for (const Transform* t = transform; t; t = t->GetParent())
        t->GetGameObject()->hierarchyVersion = version;
}

GameObject* GameObject::Parent() const {
    Transform* p = transform->GetParent();
    return p ? p->GetGameObject() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(transform->Children().size());
    for (Transform* t : transform->Children()) out.push_back(t->GetGameObject());
    return out;
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    Transform* t = transform->Find(childName);
    return t ? t->GetGameObject() : nullptr;
}

const std::vector<Transform*>& GameObject::ChildTransforms() const { return transform->Children(); }

GameObject* GameObject::ObjectOf(const Transform* t) { return t->GetGameObject(); }
