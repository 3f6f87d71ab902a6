/*
 * Computes world values from local ones and edits the parent/child links. World setters convert to
 * local values and go through the local setters, which mark the transform and everything below it
 * stale. Reading a stale world matrix, rotation or scale runs Refresh, which brings the ancestors
 * up to date first. Both ends of a link, the parent pointer and the parent's child list, are
 * changed together here.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace {
glm::quat FromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    // z first, then x, then y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
glm::vec3 ToEuler(glm::quat q) {
    // Inverse of FromEuler (y * x * z order).
    glm::mat3 m = glm::mat3_cast(q);
    // The third column is y * x * z applied to the z axis, so its y component is -sin(x). Rounding
    // can push that slightly past 1, where asin would give NaN, hence the clamp.
    float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    float y, z;
    // Within about 0.8 degrees of x = 90 or -90, y and z turn about nearly the same axis and
    // cannot be told apart; z is then set to 0 and y takes the whole turn.
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    // Negative angles wrap, so -90 reads back as 270. An x of 100 reads back as (80, 180, 180),
    // the same rotation in other angles.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}
}  // namespace

glm::vec3 Transform::GetLocalEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::Refresh() const {
    // translate(position) * rotation * scale(scale), written out: the products with the unit
    // matrices only ever add zeros.
    glm::mat4 m = glm::mat4_cast(localRotation);
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = glm::vec4(localPosition, 1.0f);
    if (parent) {
        // World() refreshes a stale parent first, recursively up the chain, so a fresh transform
        // never sits below a stale one; MarkStale relies on that.
        const WorldCache& up = parent->World();
        worldCache.matrix = up.matrix * m;
        worldCache.rotation = up.rotation * localRotation;
        worldCache.lossyScale = up.lossyScale * localScale;
    } else {
        worldCache.matrix = m;
        worldCache.rotation = localRotation;
        worldCache.lossyScale = localScale;
    }
    worldStale = false;
}

void Transform::MarkStale() {
    worldStale = true;
    for (Transform* c : children)
        if (!c->worldStale) c->MarkStale();
}

void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(glm::quat r) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * r : r);
}

glm::vec3 Transform::GetEulerAngles() const { return ToEuler(GetRotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }

// Multiplying on the right turns about the local axes; on the left it would turn about the
// parent's.
void Transform::Rotate(glm::vec3 degrees) { SetLocalRotation(localRotation * FromEuler(degrees)); }

// Counts the transform itself as its own child, so SetParent also rejects parenting to itself. A
// null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

void Transform::Detach() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent->GetGameObject()->HierarchyChanged();
    parent = nullptr;
    Changed();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(this))
        throw std::logic_error("SetParent would make " + GetGameObject()->name + " its own ancestor");
    // Read before Detach, after which they would be derived without the old parent.
    glm::vec3 worldPos = GetPosition();
    glm::quat worldRot = GetRotation();
    glm::vec3 worldScale = GetLossyScale();
    Detach();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    GetGameObject()->HierarchyChanged();
    // Detach does nothing for a root, so this call is what marks a former root stale.
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent ? parent->GetLossyScale() : glm::vec3(1.0f);
        glm::vec3 s = localScale;
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be
        // divided out, so the world value is kept as local.
        for (int i = 0; i < 3; ++i) s[i] = ps[i] != 0.0f ? worldScale[i] / ps[i] : worldScale[i];
        SetLocalScale(s);
    }
    GetGameObject()->GetScene().RefreshActivation(GetGameObject());
}

int Transform::GetSiblingIndex() const {
    if (!parent) {
        auto roots = GetGameObject()->GetScene().Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == GetGameObject()) return static_cast<int>(i);
        return 0;
    }
    const auto& s = parent->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& s = parent->children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after removal, so index is the final place: moving A to 2 in A, B, C gives B, C, A.
    // SetAsLastSibling passes 3 there and lands on 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent->GetGameObject()->HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children)
        if (c->GetGameObject()->name == name) return c;
    return nullptr;
}
