/*
 * Keeps each object's placement relative to its parent and works out its world matrix only when
 * asked. Local setters store a value and mark the subtree dirty; localToWorld rebuilds from the
 * parent chain on the next read. World-space setters convert into the parent's space and then use
 * the local ones. Changes of parent or sibling order edit the parent's child list, or the scene's
 * roots, and tell the scene that its hierarchy order is stale.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace gb {

Transform::Transform(GameObject* owner) : owner_(owner) {}

Transform::~Transform() = default;

// Stopping at a dirty node is sound because everything below it is dirty too: localToWorld cleans
// the parents before it cleans a child, so a clean child never sits under a dirty parent.
void Transform::markDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

// Takes degrees. The product turns a vector about z first, then x, then y; QuatToEuler relies on
// this same order.
glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) = -sin(x)
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of pitch, y and z turn about nearly the same axis and can't be
    // told apart, so z is set to 0 and y takes the whole turn.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // fmod keeps the sign of its input, so negative angles get a full turn added: -90 becomes 270.
    auto wrap = [](float deg) { deg = std::fmod(deg, 360.0f); return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::setLocalPosition(const glm::vec3& p) { localPosition_ = p; markDirty(); }
void Transform::setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); markDirty(); }
void Transform::setLocalScale(const glm::vec3& s) { localScale_ = s; markDirty(); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(EulerToQuat(d)); }

const glm::mat4& Transform::localToWorld() const {
    if (!dirty_) return world_;
    // Scaling the rotation's columns and then setting the last one gives translation * rotation *
    // scale, so scale acts first, along the object's own axes.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        // The rotation is cached apart from the matrix, whose axes carry scale and can't be read
        // back as a plain rotation.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
    localToWorld();
    return worldRotation_;
}

// Multiplies scales component by component up the chain and ignores rotations, so it is only
// approximate below a rotated object with uneven scale.
glm::vec3 Transform::lossyScale() const {
    const glm::vec3 s = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    return s * localScale_;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

// The point goes through the parent's inverse matrix: under an unrotated parent at x = 10 with
// scale 2, world x = 14 is stored as local x = 2.
void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& d) { setRotation(EulerToQuat(d)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

// Undoes rotation only, so the vector keeps its length whatever the position and scale.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

// Multiplying on the right turns about the object's own axes, while RotateWorld multiplies on the
// left for world axes. A near-zero axis is ignored, as it can't be normalized.
void Transform::Rotate(const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    setLocalRotation(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

void Transform::Rotate(const glm::vec3& euler) { setLocalRotation(localRotation_ * EulerToQuat(euler)); }

void Transform::RotateWorld(const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    setRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector almost parallel to the view direction would make the cross product below
    // vanish, so z stands in for it.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    const glm::vec3 right = glm::normalize(glm::cross(up, dir));
    const glm::vec3 newUp = glm::cross(dir, right);
    setRotation(glm::quat_cast(glm::mat3(right, newUp, dir)));
}

// Leaves the transform in no list at all, so the caller must insert it again. The list is picked
// before parent_ is cleared.
void Transform::detachFromParent() {
    owner_->scene()->hierarchyChanged();
    auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Moving under itself or a descendant would close a loop that the walks up the parent chain
    // would never leave.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    const bool wasActive = owner_->activeInHierarchy();
    // The world pose has to be read while the old parent is still linked.
    const glm::vec3 p = position();
    const glm::quat r = rotation();
    const glm::vec3 s = lossyScale();
    detachFromParent();
    parent_ = parent;
    (parent ? parent->children_ : owner_->scene()->roots_).push_back(this);
    owner_->scene()->hierarchyChanged();
    if (keepWorld) {
        setPosition(p);
        setRotation(r);
        // Local scale is world scale over the parent's: 6 under 2 gives 3. Where the parent's
        // component is 0, the world value is kept.
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        setLocalScale(glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                ps.z != 0 ? s.z / ps.z : s.z));
    }
    // The setters above may have left the flag set, which would make markDirty return at once.
    dirty_ = false;
    markDirty();
    owner_->refreshActive(wasActive);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// Siblings may share a name: for "a/b", a first "a" without a "b" below it doesn't end the search,
// and the next "a" is tried.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    owner_->scene()->hierarchyChanged();
    auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The size no longer counts this transform, so among three siblings an index of 5 becomes 2,
    // the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Counts a transform as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

} // namespace gb
