// A node of the scene: name, tag, layer, activation, a transform and its components. Objects
// are made and owned by their Scene; keep a Ref<GameObject> to hold one across frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    [[nodiscard]] Transform* GetTransform() const { return transform; }
    [[nodiscard]] Scene& GetScene() const { return *scene; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    [[nodiscard]] bool CompareTag(const std::string& t) const { return tag == t; }
    [[nodiscard]] bool IsDestroying() const { return destroying; }
    // Changes whenever a walk of this object's subtree may see something new: an object in it
    // made, activated, deactivated, moved to another parent, reordered among its siblings or
    // destroyed, a component in it added, removed, enabled or disabled. Positions and the
    // components' own values are not part of it. Values come from one counter for every object
    // of every scene, so an (object, version) pair never names two states, even of an object
    // made where another was freed: caches of a subtree (the UI's layout) check it instead of
    // walking the subtree again.
    [[nodiscard]] uint64_t HierarchyVersion() const { return hierarchyVersion; }

    template <class T, class... A>
    T* AddComponent(A&&... args);

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // Depth first: this object, then its children in order, each before its own children.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parent, and so on up.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    [[nodiscard]] GameObject* Parent() const;
    [[nodiscard]] std::vector<GameObject*> Children() const;
    // Direct child by name.
    [[nodiscard]] GameObject* FindChild(const std::string& childName) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    // Private, so that only the class and its friends can make an object; scene and transform
    // start null and must be filled in before anything dereferences them.
    GameObject() = default;

    Component* AttachComponent(std::unique_ptr<Component> c, std::type_index type, bool hasUpdate,
                               bool hasLateUpdate);
    [[nodiscard]] const std::vector<Transform*>& ChildTransforms() const;
    [[nodiscard]] static GameObject* ObjectOf(const Transform* t);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    template <class T>
    [[nodiscard]] T* FirstInChildren(bool includeInactive) const;
    // This object's subtree changed: a new HierarchyVersion for it and every object above it.
    void HierarchyChanged();

    Scene* scene = nullptr;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroying = false;
    size_t sceneIndex = 0;
    uint64_t hierarchyVersion = 0;
};

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    // A type has an Update (or LateUpdate) when it, or a base below Component, declares one.
    constexpr bool hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    // A pointer to an inherited member keeps the class that declared it in its type:
    // &T::LateUpdate is a void (Component::*)() unless T or a base in between declares its own.
    // The test is settled at compile time and needs no instance.
    constexpr bool hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    // Taken before the move, which leaves c empty. The scene has been told of the component by the
    // time the caller gets this pointer, so Awake may already have run.
    T* raw = c.get();
    AttachComponent(std::move(c), std::type_index(typeid(T)), hasUpdate, hasLateUpdate);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    // The first match in attachment order wins. T may also be a base class or interface of the
    // component, and disabled components count.
    for (const auto& c : components)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object cuts off its whole subtree. For an active root with an inactive child A
    // holding B, and an active child C, the search sees the root and C but not B.
    if (!includeInactive && !activeInHierarchy) return;
    for (const auto& c : components) {
        if (auto* t = ComponentCast<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : ChildTransforms()) {
        // Each level appends to the same list, so an earlier child's descendants come before the
        // next child.
        ObjectOf(child)->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::FirstInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    for (const auto& c : components)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    // The search goes deep before it goes wide: a match on a grandchild under the first child
    // beats one directly on the second child.
    for (Transform* child : ChildTransforms())
        if (T* t = ObjectOf(child)->FirstInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FirstInChildren<T>(includeInactive);  // no list for a single answer
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starting with this object lets a component find one beside itself. Activation is not
    // checked, so inactive parents are searched too.
    for (const GameObject* o = this; o; o = o->Parent())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}
