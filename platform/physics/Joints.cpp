// Point joints: built over Bullet's point-to-point constraint once both bodies are in the
// world, re-anchored at every sync (centres of mass and scales may change), and damped
// before each solve.
#include "platform/physics/PhysicsImpl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>

namespace gb {

using namespace physics_detail;

GB_DEFINE_COMPONENT(PointJoint)

void PointJoint::describe(TypeInfo<PointJoint>& t) {
    t.field("connectedBody", &PointJoint::connectedBody, "none: the world");
    t.field("anchor", &PointJoint::anchor, "local").range(-1000, 1000).unit("m");
    t.field("connectedAnchor", &PointJoint::connectedAnchor, "local to the connected body (world when none)").range(-100000, 100000).unit("m");
    t.field("damping", &PointJoint::damping).range(0, 1000).unit("1/s");
}

void PointJoint::OnEnable() { gameObject()->scene()->system<PhysicsWorld>().add(this); }

void PointJoint::OnDisable() {
    if (rec_) rec_->world->self->remove(this);
}

glm::vec3 PointJoint::worldAnchor() const { return transform()->TransformPoint(anchor); }

glm::vec3 PointJoint::connectedWorldAnchor() const {
    if (const Rigidbody* rb = connectedBody.get()) return rb->transform()->TransformPoint(connectedAnchor);
    return connectedAnchor;
}

namespace {

// Share of the joint's drift corrected in each step (Bullet's default is 0.3).
constexpr btScalar kStiffness = 0.7f;

bool ready(const BodyRec* b) { return b && b->alive && b->usable && b->inWorld; }

// A point of the object's local space in its body's centre-of-mass frame.
btVector3 pivotOf(const BodyRec& b, const glm::vec3& local) { return toBt(local * b.scale - b.com); }

} // namespace

void PhysicsWorld::Impl::releaseJoint(JointRec& j) {
    if (j.inWorld) world->removeConstraint(j.constraint.get());
    j.inWorld = false;
    if (j.constraint && j.a && j.a->alive && j.a->object) j.a->object->forceActivationState(ACTIVE_TAG);
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::dropJoints(bool all) {
    for (auto& j : joints)
        if (all || !j->alive || (j->a && !j->a->alive) || (j->b && !j->b->alive)) releaseJoint(*j);
    if (all) joints.clear();
    else std::erase_if(joints, [](const auto& j) { return !j->alive; });
}

void PhysicsWorld::Impl::syncJoints() {
    for (auto& jp : joints) {
        JointRec& j = *jp;
        PointJoint* pj = j.joint;
        Rigidbody* own = pj->gameObject()->GetComponent<Rigidbody>();
        BodyRec* a = own ? own->rec_ : nullptr;
        Rigidbody* other = pj->connectedBody.get();
        BodyRec* b = other ? other->rec_ : nullptr;
        const bool usable = ready(a) && a->mode == BodyMode::Dynamic && (!other || ready(b)) && a != b;
        if (!own) Log::WarnOnce(describe(pj) + " has no Rigidbody on its object: it holds nothing");
        if (!usable || a != j.a || b != j.b) releaseJoint(j);
        if (!usable) continue;
        const btVector3 pivotA = pivotOf(*a, pj->anchor);
        const btVector3 pivotB = b ? pivotOf(*b, pj->connectedAnchor) : toBt(pj->connectedAnchor);
        if (!j.constraint) {
            j.constraint = b ? std::make_unique<btPoint2PointConstraint>(*a->object, *b->object, pivotA, pivotB)
                             : std::make_unique<btPoint2PointConstraint>(*a->object, pivotA);
            j.constraint->m_setting.m_tau = kStiffness;
            j.a = a;
            j.b = b;
        }
        j.constraint->setPivotA(pivotA);
        j.constraint->setPivotB(pivotB);
        if (!j.inWorld) {
            world->addConstraint(j.constraint.get(), true);
            j.inWorld = true;
        }
        a->object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

// The jointed body's turn relative to its support decays; its linear velocity changes only
// as that turn does about the pivot, so the pivot keeps its velocity and the solver, not the
// damping, makes the body follow a moving support (which is what makes it swing).
void PhysicsWorld::Impl::dampJoints(float dt) {
    for (auto& jp : joints) {
        JointRec& j = *jp;
        if (!j.inWorld || !j.alive) continue;
        const float rate = j.joint->damping;
        if (!std::isfinite(rate) || rate <= 0.0f) continue;
        btRigidBody& a = *j.a->object;
        const btVector3 pivot = a.getWorldTransform() * j.constraint->getPivotInA();
        const btVector3 supportSpin = j.b ? j.b->object->getAngularVelocity() : btVector3(0, 0, 0);
        const btVector3 spin = a.getAngularVelocity();
        const btVector3 damped = supportSpin + (spin - supportSpin) * std::exp(-rate * dt);
        a.setAngularVelocity(damped);
        a.setLinearVelocity(a.getLinearVelocity() + (damped - spin).cross(a.getCenterOfMassPosition() - pivot));
    }
}

void PhysicsWorld::add(PointJoint* j) {
    if (j->rec_) return;
    auto r = std::make_unique<JointRec>();
    r->joint = j;
    r->world = impl_.get();
    j->rec_ = r.get();
    impl_->joints.push_back(std::move(r));
    impl_->structureDirty = true;
}

void PhysicsWorld::remove(PointJoint* j) {
    JointRec* r = j->rec_;
    if (!r || r->world != impl_.get()) return;
    r->alive = false;
    r->joint = nullptr;
    j->rec_ = nullptr;
    impl_->structureDirty = true;
}

} // namespace gb
