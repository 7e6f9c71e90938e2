#pragma once
// PointJoint: holds a point of its object's Rigidbody to a point of another body (or of the
// world), leaving it free to turn about it: a pendulum, a hook on its cable. The joint is
// solved with the bodies in each physics step; `damping` slows the swing relative to the
// connected body, so a load swings after its support moves and settles when it stops.
// A jointed body never sleeps, so a moving support always carries it.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>

namespace gb {

class Rigidbody;
namespace physics_detail { struct JointRec; }

class PointJoint : public Component {
    GB_COMPONENT(PointJoint, Component)
public:
    Ref<Rigidbody> connectedBody;          // none: the joint holds to the world
    glm::vec3 anchor{0.0f};                // m, in this object's local space
    glm::vec3 connectedAnchor{0.0f};       // m, in the connected body's local space (world when none)
    float damping = 0.0f;                  // 1/s; the swing's relative speed decays at this rate

    // The anchor's world position on each side, as last solved (equal when the joint holds).
    glm::vec3 worldAnchor() const;
    glm::vec3 connectedWorldAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::JointRec* rec_ = nullptr;
};

} // namespace gb
