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
constexpr float kBumpRecovery = 0.2f;       // share of the overshoot undone per step
constexpr int kPasses = 4;                  // sequential impulse passes over the wheels
constexpr float kControlForce = 1.0f;       // N of engine or brake force that wakes a vehicle
constexpr float kControlAngle = 1e-3f;      // rad of steering that wakes it

// The wheel rays: solid colliders of layers that collide with the body's, never the body itself.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    WheelRay(const btVector3& from, const btVector3& to, const BodyRec& self)
        : ClosestRayResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjRec* r = recOf(obj);
        // The owner test skips the vehicle's own colliders; a ray starting inside the chassis
        // would otherwise strike them first.
        if (!r || !r->alive || r->owner == &self) return false;
        if (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        return Physics::LayersCollide(self.layer, r->layer);
    }
    const BodyRec& self;
};

// Response of the body to a unit impulse along d at offset r.
float inverseMassAlong(const btRigidBody& body, const btVector3& r, const btVector3& d) {
    // An impulse J along d changes the point's speed along d by J times this value, so dividing a
    // wanted speed change by it gives the impulse. When r is parallel to d the turning part
    // vanishes and 1/mass remains.
    return body.getInvMass() + d.dot((body.getInvInertiaTensorWorld() * r.cross(d)).cross(r));
}

btVector3 wheelForward(const btRaycastVehicle& v, const btWheelInfo& w) {
    const btMatrix3x3& basis = v.getChassisWorldTransform().getBasis();
    const btVector3 up = basis.getColumn(1);
    const btVector3 fwd = quatRotate(btQuaternion(up, w.m_steering), basis.getColumn(2));
    const btVector3& n = w.m_raycastInfo.m_contactNormalWS;
    // Removing the part along the normal lays the direction on the ground. The result is not of
    // unit length and is near zero when the wheel points straight into the surface, so callers
    // check the length before normalizing.
    return fwd - n * n.dot(fwd);
}

} // namespace

// Lets Bullet's suspension use WheelRay's filter in place of its default ray test.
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
        // Bullet treats a non-null result as ground contact. The cast is there only because the
        // interface returns a plain void pointer.
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const BodyRec& body_;
};

namespace {

// Bullet calls updateAction within the simulation step; updateVehicle applies springs, bump stops
// and tyre forces in turn, then spin derives the wheels' rotation from the resulting motion. Wheel
// i of m_wheelInfo must correspond to body_.wheelStates[i] throughout.
class TyreVehicle : public btRaycastVehicle {
public:
    TyreVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* caster, BodyRec& body)
        : btRaycastVehicle(tuning, chassis, caster), body_(body) {}

    void updateAction(btCollisionWorld*, btScalar step) override {
        // A body that cannot be pushed has no response to impulses, and the solvers would divide
        // by zero.
        if (getRigidBody()->getInvMass() == 0.0f) {
            for (auto& w : body_.wheelStates) w->omega = 0.0f;
            return;
        }
        updateVehicle(step);
        spin(step);
    }

    // Bullet's sequence with a bump stop: a wheel pressed past its travel stops the body's
    // motion into the ground like a contact, so a spring too soft for the load leaves the
    // body resting on its stops rather than sinking.
    void updateVehicle(btScalar step) override {
        const int n = getNumWheels();
        // The rays start from these transforms, so they are refreshed first. `false` takes the
        // body's simulated pose rather than the interpolated one.
        for (int i = 0; i < n; ++i) updateWheelTransform(i, false);
        for (int i = 0; i < n; ++i) rayCast(m_wheelInfo[i]);
        // Turns the ray results into m_wheelsSuspensionForce, which the loop below and the later
        // stages read.
        updateSuspension(step);
        btRigidBody& body = *getRigidBody();
        for (int i = 0; i < n; ++i) {
            btWheelInfo& w = m_wheelInfo[i];
            if (!w.m_raycastInfo.m_isInContact) continue;
            const float force = std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce);
            const btVector3 at = w.m_raycastInfo.m_contactPointWS - body.getCenterOfMassPosition();
            body.applyImpulse(w.m_raycastInfo.m_contactNormalWS * force * step, at);
        }
        // Must run before updateFriction: it adds the stops' force to the suspension force, from
        // which the tyres take their load.
        bumpStops(step);
        updateFriction(step);
    }

    // Sequential impulses over the grounded wheels: the motor pushes, the brake (and rolling
    // resistance) holds within its torque, the tyre grips across, and the two directions
    // share the grip of the wheel's load (friction circle).
    void updateFriction(btScalar dt) override {
        btRigidBody& body = *getRigidBody();
        const btVector3 up = getChassisWorldTransform().getBasis().getColumn(1);
        btAlignedObjectArray<Tyre> tyres;
        for (int i = 0; i < getNumWheels(); ++i) {
            btWheelInfo& w = m_wheelInfo[i];
            w.m_skidInfo = 1.0f;
            if (!w.m_raycastInfo.m_isInContact) continue;
            btVector3 fwd = wheelForward(*this, w);
            // A wheel pointing into the surface has no rolling direction, so it gets no tyre
            // forces.
            if (fwd.length2() < 1e-8f) continue;
            Tyre t;
            t.wheel = i;
            t.fwd = fwd.normalized();
            t.side = w.m_raycastInfo.m_contactNormalWS.cross(t.fwd);
            t.r = w.m_raycastInfo.m_contactPointWS - body.getCenterOfMassPosition();
            // Keeps a tenth of the lever's height: a contact 0.5 m below the centre of mass acts
            // as if 0.05 m below, so side grip rolls the body much less.
            t.rSide = t.r - up * (up.dot(t.r) * (1.0f - kRollInfluence));
            t.kFwd = inverseMassAlong(body, t.r, t.fwd);
            t.kSide = inverseMassAlong(body, t.r, t.side);
            // Limits are impulses for one step, not forces: 3000 N over 0.02 s gives a load of 60
            // N·s, and a grip of 1 allows that much.
            const float load = std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce) * dt;
            const WheelState& s = *body_.wheelStates[static_cast<size_t>(i)];
            t.maxFwd = std::max(s.grip[0], 0.0f) * load;
            t.maxSide = std::max(s.grip[1], 0.0f) * load;
            t.drive = w.m_engineForce * dt;
            // The hold opposes motion in either direction and is a limit, not a push; solve uses
            // only as much of it as it needs.
            t.hold = w.m_brake * dt + kRollingResistance * load;
            tyres.push_back(t);
        }
        // The velocity the step's forces (gravity among them) are about to add, so a braked
        // body holds on a slope instead of creeping.
        const btVector3 coming = body.getTotalForce() * body.getInvMass() * dt;
        // The motor's impulse goes in once, ahead of the passes. From then on solve counts t.drive
        // as already applied.
        for (int i = 0; i < tyres.size(); ++i) body.applyImpulse(tyres[i].fwd * tyres[i].drive, tyres[i].r);
        // The wheels share one body, so solving one disturbs the others; repeated passes bring
        // them towards agreement.
        for (int pass = 0; pass < kPasses; ++pass)
            for (int i = 0; i < tyres.size(); ++i) solve(tyres[i], body, coming);
    }

private:
    struct Tyre {
        int wheel = 0;
        btVector3 fwd, side, r, rSide;
        // kFwd and kSide are speed changes per unit impulse; the rest are impulses for the current
        // step.
        float kFwd = 1, kSide = 1, maxFwd = 0, maxSide = 0, drive = 0, hold = 0;
        float along = 0, across = 0;   // accumulated holding and gripping impulses
    };

    void solve(Tyre& t, btRigidBody& body, const btVector3& coming) {
        const btVector3 v = body.getVelocityInLocalPoint(t.r) + coming;
        // Clamps the accumulated impulse, not this pass's share, so later passes may take back
        // what earlier ones gave. If stopping needs 30 and the hold is 20, the wheel gets 20 and
        // keeps moving.
        float along = std::clamp(t.along - t.fwd.dot(v) / t.kFwd, -t.hold, t.hold);
        float across = t.across - t.side.dot(v) / t.kSide;
        float total = t.drive + along;
        // With no grip at all, a huge use stands in for infinity, and the scaling below cuts the
        // impulse to almost nothing.
        const float x = t.maxFwd > 0.0f ? total / t.maxFwd : (total != 0.0f ? 1e9f : 0.0f);
        const float y = t.maxSide > 0.0f ? across / t.maxSide : (across != 0.0f ? 1e9f : 0.0f);
        // With both limits 60, a total of 60 and an across of 80 give x = 1, y = 1.33 and use =
        // 1.67. Scaled down they are 36 and 48, exactly on the circle.
        const float use = std::sqrt(x * x + y * y);
        if (use > 1.0f) {
            total /= use;
            across /= use;
            // The drive is already in the body, so an excess must be cancelled through `along`,
            // even beyond the hold: drive 100 cut to 60 makes it -40.
            along = total - t.drive;
        }
        // 1 means full grip, and smaller values mean sliding; a use of 1.67 gives 0.6.
        m_wheelInfo[t.wheel].m_skidInfo = use > 1.0f ? 1.0f / use : 1.0f;
        // Only the change since the last pass is applied, because the body already carries the
        // earlier sum.
        body.applyImpulse(t.fwd * (along - t.along), t.r);
        body.applyImpulse(t.side * (across - t.across), t.rSide);
        t.along = along;
        t.across = across;
    }

    static float pastTravel(const btWheelInfo& w) {
        const auto& ray = w.m_raycastInfo;
        // The distance from mount to ground along the wheel's direction, taken from the radius.
        // Positive means the spring has no travel left: radius 0.4 with the ground at 0.35 gives
        // 0.05.
        return w.m_wheelsRadius - (ray.m_contactPointWS - ray.m_hardPointWS).dot(ray.m_wheelDirectionWS);
    }

    void bumpStops(float dt) {
        btRigidBody& body = *getRigidBody();
        const btVector3 coming = body.getTotalForce() * body.getInvMass() * dt;
        struct Stop { int wheel; btVector3 r; float k, bias, total; };
        btAlignedObjectArray<Stop> stops;
        for (int i = 0; i < getNumWheels(); ++i) {
            const btWheelInfo& w = m_wheelInfo[i];
            const float past = pastTravel(w);
            if (!w.m_raycastInfo.m_isInContact || past <= 0.0f) continue;
            const btVector3 r = w.m_raycastInfo.m_contactPointWS - body.getCenterOfMassPosition();
            // The bias is the speed at which the overshoot is pushed out: 0.05 m past with a step
            // of 0.02 s gives 0.2 × 0.05 / 0.02 = 0.5 m/s.
            stops.push_back({i, r, inverseMassAlong(body, r, w.m_raycastInfo.m_contactNormalWS),
                             kBumpRecovery * past / dt, 0.0f});
        }
        for (int pass = 0; pass < kPasses; ++pass)
            for (int i = 0; i < stops.size(); ++i) {
                Stop& s = stops[i];
                const btVector3& normal = m_wheelInfo[s.wheel].m_raycastInfo.m_contactNormalWS;
                const float vn = normal.dot(body.getVelocityInLocalPoint(s.r) + coming);
                // The running total may shrink but not fall below zero, so a stop pushes the body
                // off the ground and cannot pull it down.
                const float total = std::max(s.total + (s.bias - vn) / s.k, 0.0f);
                body.applyImpulse(normal * (total - s.total), s.r);
                s.total = total;
            }
        // Dividing the impulse by the step turns it back into a force, so that updateFriction sees
        // the extra weight on the wheel.
        for (int i = 0; i < stops.size(); ++i) m_wheelInfo[stops[i].wheel].m_wheelsSuspensionForce += stops[i].total / dt;
    }

    void spin(float dt) {
        btRigidBody& body = *getRigidBody();
        for (int i = 0; i < getNumWheels(); ++i) {
            const btWheelInfo& w = m_wheelInfo[i];
            WheelState& s = *body_.wheelStates[static_cast<size_t>(i)];
            if (w.m_raycastInfo.m_isInContact) {
                btVector3 fwd = wheelForward(*this, w);
                if (fwd.length2() > 1e-8f) fwd.normalize();
                const btVector3 r = w.m_raycastInfo.m_hardPointWS - body.getCenterOfMassPosition();
                // A grounded wheel turns at the speed its mount moves forward, whatever the tyre's
                // slip: 10 m/s with a radius of 0.5 gives 20 rad/s.
                s.omega = fwd.dot(body.getVelocityInLocalPoint(r)) / w.m_wheelsRadius;
            } else {
                // In the air any braking stops the wheel at once; otherwise it loses 1% of its
                // spin per step, whatever the step's length.
                s.omega = w.m_brake > 0.0f ? 0.0f : s.omega * 0.99f;
            }
            // Keeps the angle within one turn either way, so it does not lose float precision over
            // a long drive.
            s.angle = std::fmod(s.angle + s.omega * dt, kTwoPi);
        }
    }

    BodyRec& body_;
};

float sane(float v, float fallback, const WheelCollider& w, const char* what) {
    // Replaces only NaN and infinity. Negative values pass through, and callers that cannot take
    // them clamp the result.
    if (std::isfinite(v)) return v;
    Log::WarnOnce(describe(&w) + " has an invalid " + what + ": using " + std::to_string(fallback));
    return fallback;
}

// A sleeping vehicle wakes when its motor beats its brake or a control moves by more than
// one eased toward rest changes in its last steps.
void wakeOnControls(BodyRec& b, WheelState& s, const btWheelInfo& w) {
    const float controls[3] = {w.m_engineForce, w.m_brake, w.m_steering};
    const float enough[3] = {kControlForce, kControlForce, kControlAngle};
    bool changed = false;
    for (int k = 0; k < 3; ++k) changed = changed || std::abs(controls[k] - s.applied[k]) > enough[k];
    const bool driven = std::abs(w.m_engineForce) > w.m_brake + kControlForce;
    if (!driven && !changed) return;
    b.object->activate();
    std::copy(controls, controls + 3, s.applied);
}

// The controls of each wheel: they may wake the vehicle.
void pushControls(BodyRec& b, WheelState& s) {
    const WheelCollider& wc = *s.rec->wheel;
    btWheelInfo& w = b.vehicle->vehicle->getWheelInfo(s.index);
    const float radius = std::max(sane(wc.radius, 0.5f, wc, "radius"), kMinRadius);
    w.m_steering = glm::radians(sane(wc.steerAngle, 0.0f, wc, "steer angle"));
    w.m_engineForce = sane(wc.motorTorque, 0.0f, wc, "motor torque") / radius;
    w.m_brake = std::max(sane(wc.brakeTorque, 0.0f, wc, "brake torque"), 0.0f) / radius;
    wakeOnControls(b, s, w);
}

} // namespace

Vehicle::Vehicle(BodyRec& body, btDynamicsWorld& w) : world(w) {
    // The vehicle keeps a plain pointer to the raycaster, so this must be made first and outlive
    // it. body.object must exist as well.
    raycaster = std::make_unique<Raycaster>(w, body);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle = std::make_unique<TyreVehicle>(tuning, body.object.get(), raycaster.get(), body);
    // X is right, Y up and Z forward, matching the basis columns wheelForward reads.
    vehicle->setCoordinateSystem(0, 1, 2);
    // One Bullet wheel per wheel state, in the same order. The values are placeholders that
    // pushWheelSettings replaces; the last argument marks the first two as front wheels.
    for (size_t i = 0; i < body.wheelStates.size(); ++i)
        vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(1, 0, 0), 0.3f, 0.5f, tuning, i < 2);
}

Vehicle::~Vehicle() = default;

// A sleeping vehicle takes only its controls; the rest waits until they wake it.
void pushWheelSettings(BodyRec& b) {
    for (auto& sp : b.wheelStates) pushControls(b, *sp);
    if (!b.object->isActive()) return;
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
        const float travel = std::max(sane(wc.suspensionDistance, 0.3f, wc, "suspension distance"), 0.0f);
        w.m_wheelsRadius = std::max(sane(wc.radius, 0.5f, wc, "radius"), kMinRadius);
        w.m_suspensionRestLength1 = travel;
        w.m_maxSuspensionTravelCm = travel * 100.0f;
        if (mass > 0.0f) {
            w.m_suspensionStiffness = std::max(sane(wc.spring, 35000.0f, wc, "spring"), 0.0f) / mass;
            w.m_wheelsDampingCompression = w.m_wheelsDampingRelaxation =
                std::max(sane(wc.damper, 4500.0f, wc, "damper"), 0.0f) / mass;
            w.m_maxSuspensionForce = 50.0f * mass * 9.81f;
        }
        s.grip[0] = sane(wc.forwardFriction, 1.0f, wc, "forward friction");
        s.grip[1] = sane(wc.sidewaysFriction, 1.0f, wc, "sideways friction");
    }
}

void updateWheelPoses(BodyRec& b) {
    // The body's origin is its centre of mass, the same origin the connection points were stored
    // against.
    const btTransform& x = b.object->getWorldTransform();
    for (auto& sp : b.wheelStates) {
        WheelState& s = *sp;
        const btWheelInfo& w = b.vehicle->vehicle->getWheelInfo(s.index);
        const btVector3 hard = x * w.m_chassisConnectionPointCS;
        const btVector3 dir = x.getBasis() * w.m_wheelDirectionCS;
        // A wheel off the ground hangs at the full suspension travel.
        const float length = w.m_raycastInfo.m_isInContact ? w.m_raycastInfo.m_suspensionLength
                                                            : w.m_suspensionRestLength1;
        s.poseP = toGlm(hard + dir * length);
        // Read from right to left: the wheel first spins about its axle, then steers about its up
        // axis, then takes its object's rotation. Another order would tilt the axle as the wheel
        // rolls.
        s.poseQ = s.rec->wheel->transform()->rotation() * glm::angleAxis(w.m_steering, glm::vec3(0, 1, 0)) *
                  glm::angleAxis(s.angle, glm::vec3(1, 0, 0));
    }
}

} // namespace gb::physics_detail
