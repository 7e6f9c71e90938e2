#pragma once
// WheelCollider: one wheel of a vehicle, on a child of the body (or on the body's own
// object). Each body's wheels form one raycast vehicle: the suspension hangs down the
// object's local −Y from the wheel's centre, motor torque drives the wheel, brake torque
// holds it, and friction grips the ground along and across the wheel.
#include "platform/physics/Collider.h"

namespace gb {

namespace physics_detail { struct WheelState; }

class WheelCollider : public Collider {
    GB_COMPONENT(WheelCollider, Collider)
public:
    // Settings ----------------------------------------------------------------------
    float radius = 0.5f;               // m
    float suspensionDistance = 0.3f;   // m of travel below the wheel's centre
    float spring = 35000.0f;           // N/m
    float damper = 4500.0f;            // N·s/m
    float forwardFriction = 1.0f;      // grip coefficient along the wheel
    float sidewaysFriction = 1.0f;     // grip coefficient across the wheel

    // Driving, read at each physics step ---------------------------------------------
    float motorTorque = 0.0f;          // N·m, positive drives forward
    float brakeTorque = 0.0f;          // N·m, ≥ 0
    float steerAngle = 0.0f;           // degrees about the body's up; positive turns right

    // State -------------------------------------------------------------------------
    float rpm() const;                 // signed: positive while rolling forward
    bool isGrounded() const;
    // World pose of the wheel for its visual: suspension, steer and spin applied.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    // Ground contact of the last step; false when in the air.
    bool GetGroundHit(glm::vec3& point, glm::vec3& normal, float& suspensionForce) const;

    ShapeDesc shape() const override { return {}; }

private:
    friend class PhysicsWorld;
    physics_detail::WheelState* wheel_ = nullptr;
};

} // namespace gb
