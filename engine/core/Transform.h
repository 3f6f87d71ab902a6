// Position, rotation and scale of a game object relative to its parent, and the hierarchy
// itself. World values are derived from the chain of parents on demand and kept until this
// transform or one above it changes, so a still hierarchy is not walked again every frame.
#pragma once
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Transform : public Component {
public:
    // Local values.
    [[nodiscard]] glm::vec3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 p) {
        if (Same(p, localPosition)) return;
        localPosition = p;
        Changed();
    }
    [[nodiscard]] glm::quat GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat r) {
        if (Same(r, localRotation)) return;
        localRotation = r;
        Changed();
    }
    [[nodiscard]] glm::vec3 GetLocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 s) {
        if (Same(s, localScale)) return;
        localScale = s;
        Changed();
    }
    // Euler angles in degrees, applied z, then x, then y.
    [[nodiscard]] glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World values.
    [[nodiscard]] glm::vec3 GetPosition() const {
        return parent ? glm::vec3(parent->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f))
                      : localPosition;
    }
    void SetPosition(glm::vec3 p);
    [[nodiscard]] glm::quat GetRotation() const { return World().rotation; }
    void SetRotation(glm::quat r);
    [[nodiscard]] glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    [[nodiscard]] glm::vec3 GetLossyScale() const { return World().lossyScale; }
    [[nodiscard]] glm::mat4 LocalToWorldMatrix() const { return World().matrix; }
    [[nodiscard]] glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 Right() const;
    [[nodiscard]] glm::vec3 Up() const;
    [[nodiscard]] glm::vec3 Forward() const;
    void Translate(glm::vec3 worldDelta) { SetPosition(GetPosition() + worldDelta); }
    // Rotates about the local axes by Euler degrees.
    void Rotate(glm::vec3 degrees);

    // Hierarchy.
    [[nodiscard]] Transform* GetParent() const { return parent; }
    // worldPositionStays keeps the world position, rotation and scale (as far as possible).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const { return children.at(static_cast<size_t>(index)); }
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or nullptr.
    [[nodiscard]] Transform* Find(const std::string& name) const;
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;
    [[nodiscard]] Transform* Root();

private:
    friend class GameObject;
    friend class Scene;
    void Detach();

    // The world values, as of the last time they were asked for after a change.
    struct WorldCache {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
    };
    [[nodiscard]] const WorldCache& World() const {
        if (worldStale) Refresh();
        return worldCache;
    }
    void Refresh() const;
    // This transform's own values or parent changed: its world values and those of everything
    // below it are stale. A stale transform never has a fresh one below it, which lets the
    // walk stop at the first stale child.
    void Changed() {
        if (!worldStale) MarkStale();
    }
    void MarkStale();
    // Bit for bit, so that even a change of the sign of a zero counts as one.
    template <class V>
    [[nodiscard]] static bool Same(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }

    mutable WorldCache worldCache;
    mutable bool worldStale = true;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};
