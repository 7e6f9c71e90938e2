// WheelCollider: settings read by the vehicle at each step, state read back from it.
#include "platform/physics/WheelCollider.h"

#include "platform/physics/PhysicsImpl.h"

namespace gb {

using namespace physics_detail;

GB_DEFINE_COMPONENT(WheelCollider)

void WheelCollider::describe(TypeInfo<WheelCollider>& t) {
    // The lower bound equals the smallest radius the vehicle works with: torques are divided by
    // the radius to get forces, so it must stay above zero.
    t.field("radius", &WheelCollider::radius).range(0.01, 10).unit("m");
    t.field("suspensionDistance", &WheelCollider::suspensionDistance, "travel below the centre").range(0, 5).unit("m");
    t.field("spring", &WheelCollider::spring).range(0, 10000000).unit("N/m");
    t.field("damper", &WheelCollider::damper).range(0, 1000000).unit("N·s/m");
    t.field("forwardFriction", &WheelCollider::forwardFriction, "grip coefficient along the wheel").range(0, 10);
    t.field("sidewaysFriction", &WheelCollider::sidewaysFriction, "grip coefficient across the wheel").range(0, 10);
    t.field("motorTorque", &WheelCollider::motorTorque).range(-1000000, 1000000).unit("N·m");
    t.field("brakeTorque", &WheelCollider::brakeTorque).range(0, 10000000).unit("N·m");
    t.field("steerAngle", &WheelCollider::steerAngle, "positive turns right").hint(FieldHint::Angle).range(-90, 90).unit("deg");
}

namespace {

// Gives null for a wheel with no state, no owning body or no vehicle built yet. The pointer leads
// into Bullet's own wheel array, so fetch it anew for each query rather than keeping it.
const btWheelInfo* infoOf(const WheelState* s) {
    if (!s) return nullptr;
    const BodyRec* b = s->rec->owner;
    return b && b->vehicle ? &b->vehicle->vehicle->getWheelInfo(s->index) : nullptr;
}

} // namespace

// On the ground omega follows the body's speed, not the motor: 10 m/s on a 0.5 m wheel is 20
// rad/s, about 191 rpm.
float WheelCollider::rpm() const { return wheel_ ? wheel_->omega * 60.0f / 6.2831853f : 0.0f; }

bool WheelCollider::isGrounded() const {
    const btWheelInfo* w = infoOf(wheel_);
    return w && w->m_raycastInfo.m_isInContact;
}

// Without a vehicle the wheel is shown at its centre, unsteered; otherwise the pose stored by
// updateWheelPoses is returned, hanging the suspension length below the centre.
void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    if (!wheel_) {
        position = transform()->TransformPoint(center);
        rotation = transform()->rotation();
        return;
    }
    position = wheel_->poseP;
    rotation = wheel_->poseQ;
}

// The outputs are left untouched on false. The force includes what the bump stops added, so it can
// exceed the spring's own limit.
bool WheelCollider::GetGroundHit(glm::vec3& point, glm::vec3& normal, float& suspensionForce) const {
    const btWheelInfo* w = infoOf(wheel_);
    if (!w || !w->m_raycastInfo.m_isInContact) return false;
    point = toGlm(w->m_raycastInfo.m_contactPointWS);
    normal = toGlm(w->m_raycastInfo.m_contactNormalWS);
    suspensionForce = w->m_wheelsSuspensionForce;
    return true;
}

} // namespace gb
