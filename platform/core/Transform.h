/*
 * Stores placement relative to a parent and answers in either local or world space. Local getters
 * return the fields as they are, while world getters go through localToWorld or the parent chain.
 * Const readers may refresh the cache, so even a read can write to this object and its ancestors.
 * Parent and child links are plain pointers, changed through SetParent and SetSiblingIndex so both
 * ends stay in step.
 */
#pragma once
// Transform: local position, rotation and scale, a parent and ordered children.
// World values are derived from the parent chain and cached until something above changes.
// Conventions: +Y up, +Z forward, +X right; angles in degrees; Euler order Z, X, Y.
#include "platform/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace gb {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject* owner);
    ~Transform() override;

    GameObject* gameObject() const { return owner_; }

    // Local space ---------------------------------------------------------------
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World space ---------------------------------------------------------------
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    // The reference points at the cache, so its contents change when a later call rebuilds it.
    const glm::mat4& localToWorld() const;
    // Inverted afresh on each call; keep the result when converting many points.
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    // The axes come from rotation alone, so scale does not change their length.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Points take scale, rotation and translation; the direction methods below apply rotation only
    // and keep the length.
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Rotate(const glm::vec3& axis, float degrees);   // about a local axis
    void Rotate(const glm::vec3& eulerDegrees);          // local, Z then X then Y
    void RotateWorld(const glm::vec3& axis, float degrees);
    // The offset is along world axes, whatever the rotation.
    void Translate(const glm::vec3& d) { setPosition(position() + d); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target) { LookAt(target.position()); }

    // Hierarchy -----------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // With keepWorld false the local values stay as they are, so the object moves with its new
    // parent.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view path) const;   // direct child by name, "a/b" for deeper
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Scene;
    void markDirty();
    void detachFromParent();

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    // The first component is w, so this is the identity rotation.
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    // Not owned: the destructor deletes no children. The order here is the sibling order.
    std::vector<Transform*> children_;
    // This matrix and worldRotation_ are valid only while dirty_ is false, and are refreshed
    // together.
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    // Starts true so the first world read builds the cache.
    mutable bool dirty_ = true;
};

} // namespace gb
