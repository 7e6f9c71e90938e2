#pragma once
// Collider: base of the shapes that take part in physics. A collider on an object with a
// Rigidbody, or under one, is part of that body (one compound shape per body); a collider
// with no body above it is static. Triggers report overlaps and push nothing.
//
// Index: Collider · ShapeDesc · ContactPoint · Collision
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>
#include <vector>

namespace gb {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail { struct ColliderRec; }

// What a collider asks of the world, in its object's local space before scale.
struct ShapeDesc {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};              // box: full size
    float radius = 0.5f;               // sphere, capsule
    float height = 2.0f;               // capsule: total, caps included
    int direction = 1;                 // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<glm::vec3>* vertices = nullptr;   // mesh
    const std::vector<unsigned>* indices = nullptr;     // mesh triangles
    unsigned meshVersion = 0;          // bumped when the mesh's arrays change
    bool convex = false;               // mesh: hull even when static
    bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
    GB_COMPONENT(Collider, Component)
public:
    bool isTrigger = false;            // reports overlaps, pushes nothing
    glm::vec3 center{0.0f};            // local offset of the shape

    // The body this collider moves with: on its object or the nearest above; null when static.
    Rigidbody* attachedRigidbody() const;
    // In the physics world now (enabled, active, valid shape and transform).
    bool inWorld() const;
    // World-space bounds of the shape as built; zero-size when not in the world.
    void GetBounds(glm::vec3& min, glm::vec3& max) const;

    virtual ShapeDesc shape() const { return {}; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::ColliderRec* rec_ = nullptr;
};

// One point of a collision contact, as seen by the receiver.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // points from the other collider toward this one
    float separation = 0.0f;           // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter and OnCollisionExit receive: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;    // its body; null when static
    glm::vec3 relativeVelocity{0.0f};  // other's velocity minus this one's, at first contact
    std::vector<ContactPoint> contacts;   // empty on exit
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace gb
