// Collider and the shapes: what each one asks of the physics world.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/SphereCollider.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(Collider)
GB_DEFINE_COMPONENT(BoxCollider)
GB_DEFINE_COMPONENT(SphereCollider)
GB_DEFINE_COMPONENT(CapsuleCollider)
GB_DEFINE_COMPONENT(MeshCollider)

// Collider ---------------------------------------------------------------------------

void Collider::describe(TypeInfo<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger, "reports overlaps, pushes nothing");
    t.field("center", &Collider::center, "local offset").range(-1000, 1000).unit("m");
}

void Collider::OnEnable() { gameObject()->scene()->system<PhysicsWorld>().add(this); }

void Collider::OnDisable() {
    // rec_ is null when no world holds this collider. The record names the world it belongs to, so
    // the scene is not asked.
    if (rec_) rec_->world->self->remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent. A
    // disabled body is passed over and the search goes on upward.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider::inWorld() const {
    if (!rec_) return false;
    // A wheel needs only a usable record and an owner. A solid collider with an owner is part of
    // that body's compound shape, so the body's presence decides. What is left, static colliders
    // and triggers, has a flag of its own.
    if (rec_->wheel) return rec_->usable && rec_->owner;
    if (rec_->owner && !rec_->trigger) return rec_->usable && rec_->owner->inWorld;
    return rec_->inWorld;
}

void Collider::GetBounds(glm::vec3& min, glm::vec3& max) const {
    // The answer for a collider outside the world, and for a wheel: a zero-size box at the
    // object's position.
    min = max = transform()->position();
    if (!inWorld() || rec_->wheel) return;
    btVector3 lo, hi;
    if (rec_->owner && !rec_->trigger) {
        // The body's transform times the shape's place within the body gives the shape's own place
        // in the world.
        const btTransform x = rec_->owner->object->getWorldTransform() * rec_->local;
        rec_->built.shape->getAabb(x, lo, hi);
    } else {
        rec_->object->getCollisionShape()->getAabb(rec_->object->getWorldTransform(), lo, hi);
    }
    min = physics_detail::toGlm(lo);
    max = physics_detail::toGlm(hi);
}

// Shapes ------------------------------------------------------------------------------

void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
    // Goes through setSize, which marks the size as given, so that Awake does not replace it with
    // the mesh's bounds. Writing `size` directly leaves no such mark.
    t.property<glm::vec3>("size", &BoxCollider::getSize, &BoxCollider::setSize, "full size, local units").range(0, 1000).unit("m");
}

void BoxCollider::Awake() {
    if (!sizeFromScene_) FitToMesh();
}

void BoxCollider::FitToBounds(const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 extent = glm::abs(hi - lo);
    // A flat side gets a thousandth of the longest one: a 10 by 0 by 10 plane becomes 0.01 thick.
    // The 1e-4 floor covers bounds that are a single point.
    const float thinnest = std::max(1e-3f * std::max({extent.x, extent.y, extent.z}), 1e-4f);
    center = (lo + hi) * 0.5f;
    size = glm::max(extent, glm::vec3(thinnest));
}

bool BoxCollider::FitToMesh() {
    MeshGeometry mesh;
    if (!Physics::ReadMesh(*gameObject(), mesh)) return false;
    // Needs at least one vertex, which a true result from ReadMesh has to guarantee.
    glm::vec3 lo = mesh.vertices.front(), hi = lo;
    for (const glm::vec3& v : mesh.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    FitToBounds(lo, hi);
    return true;
}

ShapeDesc BoxCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void SphereCollider::describe(TypeInfo<SphereCollider>& t) { t.field("radius", &SphereCollider::radius, "local units").range(0, 1000).unit("m"); }

ShapeDesc SphereCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void CapsuleCollider::describe(TypeInfo<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius, "local units").range(0, 1000).unit("m");
    t.field("height", &CapsuleCollider::height, "total length, caps included").range(0, 1000).unit("m");
    t.field("direction", &CapsuleCollider::direction, "axis: 0 X, 1 Y, 2 Z").range(0, 2);
}

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
    t.field("convex", &MeshCollider::convex, "collide as the hull even when static");
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<unsigned> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // ShapeDesc compares the arrays by address, and those of vertices_ and indices_ do not change
    // here. The version is what makes the new shape differ from the old.
    ++version_;
}

void MeshCollider::Awake() {
    // A mesh set before Awake is kept instead of the object's own.
    if (!vertices_.empty()) return;
    MeshGeometry mesh;
    if (Physics::ReadMesh(*gameObject(), mesh)) SetMesh(std::move(mesh.vertices), std::move(mesh.indices));
}

ShapeDesc MeshCollider::shape() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Mesh;
    s.center = center;
    // Pointers into this collider, not copies: they must not outlive it, and SetMesh changes what
    // they show.
    s.vertices = &vertices_;
    s.indices = &indices_;
    s.meshVersion = version_;
    s.convex = convex;
    return s;
}

} // namespace gb
