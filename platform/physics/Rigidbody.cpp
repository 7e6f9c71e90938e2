// Rigidbody: settings and gathered forces; the world applies them at each step.
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsImpl.h"

#include <cmath>

namespace gb {

using namespace physics_detail;

// Holds a body's settings and takes in what callers ask of it. Velocities go straight into a built
// dynamic body and otherwise wait in pending fields, while forces, torques and sleep requests are
// only stored here. rec_ links the component to the world's record and can be null, so the Bullet
// body is reached through a helper that checks it. Vectors that are not finite are refused before
// they touch any state.
GB_DEFINE_COMPONENT(Rigidbody)

void Rigidbody::describe(TypeInfo<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass, "> 0").range(0.001, 1e6).unit("kg");
    t.field("drag", &Rigidbody::drag, "linear damping").range(0, 100).unit("1/s");
    t.field("angularDrag", &Rigidbody::angularDrag, "angular damping").range(0, 100).unit("1/s");
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic, "moved by its Transform only");
}

namespace {

// Null unless the record exists, is alive and is usable; callers then fall back on their pending
// values.
btRigidBody* built(const BodyRec* r) { return r && r->alive && r->usable ? r->object.get() : nullptr; }

// The gathered forces are running sums, so a single NaN let in would spoil everything added after
// it.
bool accept(const glm::vec3& v, const Rigidbody* rb, const char* what) {
    if (finite(v)) return true;
    Log::WarnOnce(describe(rb) + " was given an invalid " + what + ": ignored");
    return false;
}

} // namespace

void Rigidbody::OnEnable() { gameObject()->scene()->system<PhysicsWorld>().add(this); }

void Rigidbody::OnDisable() {
    // A null rec_ means the world holds no record of this body, so there is nothing to remove.
    if (rec_) rec_->world->self->remove(this);
}

glm::vec3 Rigidbody::velocity() const {
    // A velocity still waiting is returned in preference to the simulated one, so a caller reads
    // back what it has just set.
    if (const btRigidBody* o = built(rec_); o && !velocitySet_) return toGlm(o->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!accept(v, this, "velocity")) return;
    pendingVelocity_ = v;
    velocitySet_ = true;
    // Only a dynamic body takes the value now. With no built body, or a kinematic one, the flag
    // stays set and the value waits.
    if (btRigidBody* o = built(rec_); o && rec_->mode == BodyMode::Dynamic) {
        o->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so a new velocity must also wake it.
        o->activate();
        velocitySet_ = false;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* o = built(rec_); o && !angularVelocitySet_) return toGlm(o->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!accept(w, this, "angular velocity")) return;
    pendingAngularVelocity_ = w;
    angularVelocitySet_ = true;
    if (btRigidBody* o = built(rec_); o && rec_->mode == BodyMode::Dynamic) {
        o->setAngularVelocity(toBt(w));
        o->activate();
        angularVelocitySet_ = false;
    }
}

glm::vec3 Rigidbody::centerOfMass() const { return centerOfMass_; }

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    if (!accept(local, this, "centre of mass")) return;
    centerOfMass_ = local;
    centerOfMassSet_ = true;
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    // Sets both flags: this body's record needs rebuilding, and the world has structural work to
    // do.
    if (rec_) rec_->rebuild = rec_->world->structureDirty = true;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    const Transform* t = transform();
    // Uses the Transform rather than the simulated body, so a move made since the last step
    // already counts. Scale is not applied.
    return t->position() + t->rotation() * centerOfMass_;
}

// The four modes reduce to two sums, the mass-independent ones being multiplied by the mass at the
// time of the call: an acceleration of 3 on 2 kg adds a force of 6.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    if (!accept(f, this, "force")) return;
    switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: force_ += f * mass; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: impulse_ += f * mass; break;
    }
}

// The turned vector gets its finite check in AddForce.
void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) { AddForce(transform()->rotation() * f, mode); }

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    if (!accept(t, this, "torque")) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) torque_ += t;
    else angularImpulse_ += t;
}

void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& point, ForceMode mode) {
    // Both vectors are checked before either sum changes, so a bad point cannot leave the force
    // applied without its torque.
    if (!accept(f, this, "force") || !accept(point, this, "position")) return;
    AddForce(f, mode);
    AddTorque(glm::cross(point - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !accept(position, this, "explosion centre"))
        return;
    const glm::vec3 body = worldCenterOfMass();
    const float distance = glm::length(body - position);
    // A radius of zero or less means no limit, and the falloff below is then 1.
    if (radius > 0.0f && distance > radius) return;
    // The modifier lowers the apparent source, tilting the push upwards; range and falloff still
    // use the real position.
    glm::vec3 dir = body - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float len = glm::length(dir);
    // A body exactly at the apparent source has no direction to be pushed in, so it goes straight
    // up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    // Falls linearly to zero at the radius: force 100, radius 10 and distance 4 give 60.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    AddForce(dir * (force * falloff), mode);
}

// False for a body that is not built or is kinematic.
bool Rigidbody::IsSleeping() const {
    const btRigidBody* o = built(rec_);
    return o && rec_->mode == BodyMode::Dynamic && !o->isActive();
}

// Only records the request, so IsSleeping does not change at once; a later Sleep or WakeUp call
// overwrites it.
void Rigidbody::WakeUp() { sleepRequest_ = 1; }
void Rigidbody::Sleep() { sleepRequest_ = -1; }

} // namespace gb
