#pragma once
// Rigidbody: puts its object, and the colliders on it and under it, under physics.
// Settings in public fields apply at the next physics step; state (velocity, centre of
// mass, forces) goes through the methods. Poses come back to the Transform after each step;
// a Transform moved by a script moves the body (a teleport that keeps its velocity).
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>

namespace gb {

class PhysicsWorld;
namespace physics_detail { struct BodyRec; }

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
    GB_COMPONENT(Rigidbody, Component)
public:
    float mass = 1.0f;                 // kg; 0, negative or NaN: the body acts as static (warning)
    float drag = 0.0f;                 // linear damping, 1/s
    float angularDrag = 0.05f;         // angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;          // moved only by its Transform; pushes, is not pushed

    // Velocity ----------------------------------------------------------------------
    glm::vec3 velocity() const;                    // m/s, world
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;             // rad/s, world
    void setAngularVelocity(const glm::vec3& w);

    // Centre of mass, in the object's local space; computed from the colliders until set.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    // Forces: gathered until the next physics step, which applies and clears them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // Pushes away from `position` with force × (1 − distance / radius) (radius 0: full force
    // at any distance); `upwardsModifier` lowers the apparent centre, lifting the push.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Sleep -------------------------------------------------------------------------
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::BodyRec* rec_ = nullptr;
    // Held while the body is not built yet, applied when it is.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    glm::vec3 centerOfMass_{0.0f};
    bool centerOfMassSet_ = false;
    glm::vec3 force_{0.0f};            // N, world, through the centre of mass
    glm::vec3 torque_{0.0f};           // N·m, world
    glm::vec3 impulse_{0.0f};          // N·s
    glm::vec3 angularImpulse_{0.0f};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    int sleepRequest_ = 0;             // 1 wake, -1 sleep
};

} // namespace gb
