// Vehicles: one btRaycastVehicle per body with wheels. Bullet casts the suspension rays and
// springs; the tyre forces are ours, so that motor torque, brake torque and grip behave as
// torques and coefficients: brake holds up to its torque against motor and motion alike.
#include "platform/physics/PhysicsImpl.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace gb::physics_detail {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kRollInfluence = 0.1f;      // share of the side force's roll torque kept
constexpr float kRollingResistance = 0.01f; // of the wheel's load
constexpr float kMinRadius = 0.01f;

// The wheel rays: solid colliders of layers that collide with the body's, never the body itself.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const BodyRec& self)
        : ClosestRayResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjRec* r = recOf(obj);
        if (!r || !r->alive || r->owner == &self) return false;
        if (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        return Physics::LayersCollide(self.layer, r->layer);
    }
    const BodyRec& self;
};

// Response of the body to a unit impulse along d at offset r.
float inverseMassAlong(const btRigidBody& body, const btVector3& r, const btVector3& d) {
    return body.getInvMass() + d.dot((body.getInvInertiaTensorWorld() * r.cross(d)).cross(r));
}

btVector3 wheelForward(const btRaycastVehicle& v, const btWheelInfo& w) {
    const btMatrix3x3& basis = v.getChassisWorldTransform().getBasis();
    const btVector3 up = basis.getColumn(1);
    const btVector3 fwd = quatRotate(btQuaternion(up, w.m_steering), basis.getColumn(2));
    const btVector3& n = w.m_raycastInfo.m_contactNormalWS;
    return fwd - n * n.dot(fwd);
}

} // namespace

class Raycaster : public btVehicleRaycaster {
public:
    Raycaster(btDynamicsWorld& world, const BodyRec& body) : world_(world), body_(body) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        WheelRay ray(from, to, body_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const BodyRec& body_;
};

namespace {

class TyreVehicle : public btRaycastVehicle {
public:
    TyreVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* caster, BodyRec& body)
        : btRaycastVehicle(tuning, chassis, caster), body_(body) {}

    void updateAction(btCollisionWorld*, btScalar step) override {
        if (getRigidBody()->getInvMass() == 0.0f) {
            for (auto& w : body_.wheelStates) w->omega = 0.0f;
            return;
        }
        updateVehicle(step);
        spin(step);
    }

    // Jacobi over the grounded wheels: each cancels its share of the sliding at its contact,
    // within its grip of the load it carries.
    void updateFriction(btScalar dt) override {
        btRigidBody& body = *getRigidBody();
        const int n = getNumWheels();
        int grounded = 0;
        for (int i = 0; i < n; ++i) grounded += m_wheelInfo[i].m_raycastInfo.m_isInContact ? 1 : 0;
        if (grounded == 0) return;
        const btVector3 up = getChassisWorldTransform().getBasis().getColumn(1);
        struct Push { btVector3 impulse, at; };
        btAlignedObjectArray<Push> pushes;
        for (int i = 0; i < n; ++i) {
            btWheelInfo& w = m_wheelInfo[i];
            if (!w.m_raycastInfo.m_isInContact) continue;
            btVector3 fwd = wheelForward(*this, w);
            if (fwd.length2() < 1e-8f) continue;
            fwd.normalize();
            const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
            const btVector3 side = normal.cross(fwd);
            const btVector3 r = w.m_raycastInfo.m_contactPointWS - body.getCenterOfMassPosition();
            const btVector3 v = body.getVelocityInLocalPoint(r);
            const float load = std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce) * dt;
            const WheelState& s = *body_.wheelStates[static_cast<size_t>(i)];
            const float maxFwd = std::max(s.grip[0], 0.0f) * load;
            const float maxSide = std::max(s.grip[1], 0.0f) * load;
            const float share = 1.0f / static_cast<float>(grounded);
            const float stopSide = -side.dot(v) / inverseMassAlong(body, r, side) * share;
            const float stopFwd = -fwd.dot(v) / inverseMassAlong(body, r, fwd) * share;
            const float drive = w.m_engineForce * dt;
            const float hold = w.m_brake * dt + kRollingResistance * load;
            float along = drive + std::clamp(stopFwd - drive, -hold, hold);
            float across = stopSide;
            // Friction circle: both directions share the grip.
            const float x = maxFwd > 0.0f ? along / maxFwd : (along != 0.0f ? 1e9f : 0.0f);
            const float y = maxSide > 0.0f ? across / maxSide : (across != 0.0f ? 1e9f : 0.0f);
            const float use = std::sqrt(x * x + y * y);
            w.m_skidInfo = 1.0f;
            if (use > 1.0f) {
                along /= use;
                across /= use;
                w.m_skidInfo = 1.0f / use;
            }
            pushes.push_back({fwd * along, r});
            pushes.push_back({side * across, r - up * (up.dot(r) * (1.0f - kRollInfluence))});
        }
        for (int i = 0; i < pushes.size(); ++i) body.applyImpulse(pushes[i].impulse, pushes[i].at);
    }

private:
    void spin(float dt) {
        btRigidBody& body = *getRigidBody();
        for (int i = 0; i < getNumWheels(); ++i) {
            const btWheelInfo& w = m_wheelInfo[i];
            WheelState& s = *body_.wheelStates[static_cast<size_t>(i)];
            if (w.m_raycastInfo.m_isInContact) {
                btVector3 fwd = wheelForward(*this, w);
                if (fwd.length2() > 1e-8f) fwd.normalize();
                const btVector3 r = w.m_raycastInfo.m_hardPointWS - body.getCenterOfMassPosition();
                s.omega = fwd.dot(body.getVelocityInLocalPoint(r)) / w.m_wheelsRadius;
            } else {
                s.omega = w.m_brake > 0.0f ? 0.0f : s.omega * 0.99f;
            }
            s.angle = std::fmod(s.angle + s.omega * dt, kTwoPi);
        }
    }

    BodyRec& body_;
};

float sane(float v, float fallback, const WheelCollider& w, const char* what) {
    if (std::isfinite(v)) return v;
    Log::WarnOnce(describe(&w) + " has an invalid " + what + ": using " + std::to_string(fallback));
    return fallback;
}

} // namespace

Vehicle::Vehicle(BodyRec& body, btDynamicsWorld& w) : world(w) {
    raycaster = std::make_unique<Raycaster>(w, body);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle = std::make_unique<TyreVehicle>(tuning, body.object.get(), raycaster.get(), body);
    vehicle->setCoordinateSystem(0, 1, 2);
    for (size_t i = 0; i < body.wheelStates.size(); ++i)
        vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(1, 0, 0), 0.3f, 0.5f, tuning, i < 2);
}

Vehicle::~Vehicle() = default;

void pushWheelSettings(BodyRec& b) {
    const Transform& body = *b.rb->transform();
    const float mass = b.object->getInvMass() > 0.0f ? 1.0f / b.object->getInvMass() : 0.0f;
    const glm::quat inv = glm::inverse(body.rotation());
    for (auto& sp : b.wheelStates) {
        WheelState& s = *sp;
        const WheelCollider& wc = *s.rec->wheel;
        const Transform& t = *wc.transform();
        btWheelInfo& w = b.vehicle->vehicle->getWheelInfo(s.index);
        const glm::vec3 at = inv * (t.TransformPoint(wc.center) - body.position()) - b.com;
        if (finite(at)) w.m_chassisConnectionPointCS = toBt(at);
        const glm::quat rel = inv * t.rotation();
        w.m_wheelDirectionCS = toBt(rel * glm::vec3(0, -1, 0));
        w.m_wheelAxleCS = toBt(rel * glm::vec3(1, 0, 0));
        const float radius = std::max(sane(wc.radius, 0.5f, wc, "radius"), kMinRadius);
        const float travel = std::max(sane(wc.suspensionDistance, 0.3f, wc, "suspension distance"), 0.0f);
        w.m_wheelsRadius = radius;
        w.m_suspensionRestLength1 = travel;
        w.m_maxSuspensionTravelCm = travel * 100.0f;
        if (mass > 0.0f) {
            w.m_suspensionStiffness = std::max(sane(wc.spring, 35000.0f, wc, "spring"), 0.0f) / mass;
            w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation =
                std::max(sane(wc.damper, 4500.0f, wc, "damper"), 0.0f) / mass;
            w.m_maxSuspensionForce = 50.0f * mass * 9.81f;
        }
        w.m_steering = glm::radians(sane(wc.steerAngle, 0.0f, wc, "steer angle"));
        w.m_engineForce = sane(wc.motorTorque, 0.0f, wc, "motor torque") / radius;
        w.m_brake = std::max(sane(wc.brakeTorque, 0.0f, wc, "brake torque"), 0.0f) / radius;
        s.grip[0] = sane(wc.forwardFriction, 1.0f, wc, "forward friction");
        s.grip[1] = sane(wc.sidewaysFriction, 1.0f, wc, "sideways friction");
    }
}

void updateWheelPoses(BodyRec& b) {
    const btTransform& x = b.object->getWorldTransform();
    for (auto& sp : b.wheelStates) {
        WheelState& s = *sp;
        const btWheelInfo& w = b.vehicle->vehicle->getWheelInfo(s.index);
        const btVector3 hard = x * w.m_chassisConnectionPointCS;
        const btVector3 dir = x.getBasis() * w.m_wheelDirectionCS;
        const float length = w.m_raycastInfo.m_isInContact ? w.m_raycastInfo.m_suspensionLength
                                                            : w.m_suspensionRestLength1;
        s.poseP = toGlm(hard + dir * length);
        s.poseQ = s.rec->wheel->transform()->rotation() * glm::angleAxis(w.m_steering, glm::vec3(0, 1, 0)) *
                  glm::angleAxis(s.angle, glm::vec3(1, 0, 0));
    }
}

} // namespace gb::physics_detail
