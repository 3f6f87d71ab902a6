// Position, rotation and scale of a game object relative to its parent, and the hierarchy
// itself. World values are derived from the chain of parents on demand.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Transform : public Component {
public:
    // Local values.
    [[nodiscard]] glm::vec3 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 p) { localPosition = p; }
    [[nodiscard]] glm::quat GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat r) { localRotation = r; }
    [[nodiscard]] glm::vec3 GetLocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 s) { localScale = s; }
    // Euler angles in degrees, applied z, then x, then y.
    [[nodiscard]] glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World values.
    [[nodiscard]] glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 p);
    [[nodiscard]] glm::quat GetRotation() const;
    void SetRotation(glm::quat r);
    [[nodiscard]] glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    [[nodiscard]] glm::vec3 GetLossyScale() const;
    [[nodiscard]] glm::mat4 LocalToWorldMatrix() const;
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

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};
