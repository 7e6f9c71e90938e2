// The scene's physics world: registrations, the structure of bodies and their compounds,
// Transform sync in both directions, and the fixed step.
#include "platform/physics/PhysicsImpl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace physics_detail {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// Needs a component still attached to a GameObject. A type without a descriptor reads as
// "component on 'Crate'".
std::string describe(const Component* c) {
    const TypeDesc* t = c->typeDesc();
    return (t ? t->name : std::string("component")) + " on '" + c->gameObject()->name + "'";
}

// The pointer comes back through void*, so it must have been stored as an ObjRec*. buildLone and
// rebuildBody cast to that base before setUserPointer; storing the derived pointer uncast would
// rest on the base lying at offset zero.
ObjRec* recOf(const btCollisionObject* o) { return o ? static_cast<ObjRec*>(o->getUserPointer()) : nullptr; }

} // namespace physics_detail

using namespace physics_detail;

namespace {

// Pairs worth testing: at least one side moves with a body, not both on the same body,
// and their layers collide.
struct PairFilter : btOverlapFilterCallback {
    // Bullet asks when two boxes start to overlap and keeps the pair while they do. A change of
    // layer, matrix or body mode therefore has no effect on existing pairs until readd or
    // applyMode takes the object out and in again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjRec* a = recOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjRec* b = recOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        const bool aMoves = a->owner && a->owner->moving();
        const bool bMoves = b->owner && b->owner->moving();
        if (!aMoves && !bMoves) return false;
        // A trigger riding a body has that body as owner, and a body owns itself, so a trigger
        // pairs neither with its own body nor with the other triggers on it.
        if (a->owner && a->owner == b->owner) return false;
        return Physics::LayersCollide(a->layer, b->layer);
    }
};

// A pose relative to a body object's origin, in its unscaled axes.
void relativePose(const Transform& body, const Transform& t, const glm::vec3& center, glm::vec3& pos, glm::quat& rot) {
    // Only the body's rotation and position are undone, not its scale: pos is in metres. A
    // collider at local x = 1 on a body scaled by 2 comes out at x = 2, which fits shapes that are
    // built with the scale in them.
    const glm::quat inv = glm::inverse(body.rotation());
    pos = inv * (t.TransformPoint(center) - body.position());
    rot = glm::normalize(inv * t.rotation());
}

float dampingOf(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond <= 0.0f) return 0.0f;
    // Bullet's damping is the share of velocity lost in one second, so a rate k becomes 1 − e^−k
    // and the velocity decays as e^−kt whatever the step length. A drag of 0.5 gives about 0.39.
    return std::clamp(1.0f - std::exp(-perSecond), 0.0f, 1.0f);
}

// A child pose at the body's centre of mass, in its axes, within rounding.
bool centred(const btTransform& local) {
    constexpr float kTolerance = 1e-6f;
    const btQuaternion q = local.getRotation();
    // The length is compared squared, and the sign of w is dropped because q and −q are the same
    // rotation. With w the cosine of half the angle, the tolerance lets through about 0.16
    // degrees.
    return local.getOrigin().length2() < kTolerance * kTolerance && std::abs(std::abs(q.w()) - 1.0f) < kTolerance;
}

// Within the rounding of a pose taken from world values, which changes as the body moves
// even while the child stays put on it.
bool closeTransform(const btTransform& a, const btTransform& b) {
    constexpr float kPosition = 1e-4f;   // m
    constexpr float kRotation = 1e-7f;   // of the quaternions' dot product, about 0.05 degrees
    return (a.getOrigin() - b.getOrigin()).length2() < kPosition * kPosition &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - kRotation;
}

constexpr float kTeleportDistance = 1.0f;   // a kinematic jump beyond this per step is not motion

} // namespace

// Impl -----------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    // The world keeps plain pointers to these four, so they are built before it. Being declared
    // ahead of it in Impl, they are also destroyed after it; keep that order when adding members.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Sleeping objects are passed over as well, so syncBody, syncLone, syncChildren and
    // shiftCenterOfMass call updateSingleAabb after moving something. Without that, casts and
    // pairs would still use the old box.
    world->setForceUpdateAllAabbs(false);   // statics are updated when they move
    // The last argument asks for the call before the step's work instead of after it. The world
    // keeps this as its user info, and beforeSolve casts it back to Impl.
    world->setInternalTickCallback(&Impl::beforeSolve, this, true);
    gravity = Physics::gravity();
    world->setGravity(toBt(gravity));
    matrixVersion = Physics::MatrixVersion();
}

// Takes things down from the dependent to what it depends on: joints, then vehicles, then the
// bodies they hold. The back pointers in the components are cleared because components can outlive
// this world, and add() ignores one whose rec_ is still set.
PhysicsWorld::Impl::~Impl() {
    dropJoints(true);
    for (auto& b : bodies) {
        b->vehicle.reset();
        removeObject(*b);
        for (ColliderRec* c : b->wheels)
            if (c->wheel) c->wheel->wheel_ = nullptr;
        if (b->rb) b->rb->rec_ = nullptr;
    }
    for (auto& c : colliders) {
        removeObject(*c);
        if (c->collider) c->collider->rec_ = nullptr;
    }
    pairs.clear();
    bodies.clear();
    colliders.clear();
}

// Does nothing for an object already in the world or not yet built, so callers such as syncLone
// can call it after a move without checking.
void PhysicsWorld::Impl::addObject(ObjRec& r) {
    if (r.inWorld || !r.object) return;
    world->addRigidBody(r.object.get());
    r.inWorld = true;
    // Bodies sleep when still, kinematic ones and vehicles too: a move of their Transform,
    // their controls or their tools wakes them. Triggers riding a body stay awake.
    if (!r.owner) return;
    // A body's owner is itself, so a different owner means a trigger riding a body.
    if (r.owner != &r) {
        r.object->forceActivationState(DISABLE_DEACTIVATION);
    } else if (r.owner->mode != BodyMode::Static) {
        r.object->forceActivationState(ACTIVE_TAG);
        // The forced form is needed for kinematic bodies: Bullet's plain activate() passes over
        // static and kinematic objects.
        r.object->activate(true);
    }
}

void PhysicsWorld::Impl::removeObject(ObjRec& r) {
    if (!r.inWorld) return;
    world->removeRigidBody(r.object.get());
    r.inWorld = false;
}

// Takes an object out and back in, so that its pairs are filtered again.
void PhysicsWorld::Impl::readd(ObjRec& r) {
    if (!r.inWorld) return;
    removeObject(r);
    addObject(r);
    // A sleeping body does not notice that the floor under it was taken out and filtered anew.
    // Waking the neighbours lets it fall if their layers no longer collide.
    if (!r.owner) wakeAround(*r.object);
}

// Wakes what overlaps the object's bounding box at its present Bullet pose. syncLone calls it both
// before and after moving a static collider, so that bodies losing their support and bodies newly
// touched both react.
void PhysicsWorld::Impl::wakeAround(const btCollisionObject& o) {
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            auto* obj = static_cast<btCollisionObject*>(p->m_clientObject);
            if (!obj->isStaticObject()) obj->activate();
            return true;
        }
    } wake;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    broadphase->aabbTest(lo, hi, wake);
}

// Walks up from the collider's own object, and the nearest Rigidbody with a live record wins. A
// Rigidbody that is not registered is passed over and the search goes on above it.
BodyRec* PhysicsWorld::Impl::findBody(const Collider& c) const {
    for (const Transform* t = c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->rec_ && rb->rec_->alive)
            return rb->rec_;
    return nullptr;
}

// Structure ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::dropDead() {
    dropJoints(false);
    std::erase_if(pairs, [](const Pair& p) { return !p.a->alive || !p.b->alive; });
    for (auto& b : bodies) {
        if (b->alive) {
            auto dead = [](ColliderRec* c) { return !c->alive; };
            // A lost solid changes the compound and the centre of mass, so the body is built
            // again. A lost trigger had its own Bullet object and leaves the compound as it was.
            if (std::erase_if(b->solids, dead)) b->rebuild = true;
            std::erase_if(b->triggers, dead);
            if (std::erase_if(b->wheels, dead)) b->rebuildVehicle = true;
            continue;
        }
        b->vehicle.reset();
        removeObject(*b);
        for (ColliderRec* c : b->wheels)
            if (c->wheel) c->wheel->wheel_ = nullptr;
        for (auto* list : {&b->solids, &b->triggers, &b->wheels})
            for (ColliderRec* c : *list) {
                // The body record is about to be freed, so its colliders must not keep it as
                // owner. Marked for resolve, the living ones find another body further up or
                // become lone colliders in the same flush.
                c->owner = nullptr;
                c->child = -1;
                c->resolve = true;
                removeObject(*c);
            }
    }
    std::erase_if(bodies, [](const auto& b) { return !b->alive; });
    for (auto& c : colliders)
        if (!c->alive) removeObject(*c);
    std::erase_if(lone, [](ColliderRec* c) { return !c->alive; });
    std::erase_if(colliders, [](const auto& c) { return !c->alive; });
}

void PhysicsWorld::Impl::flush() {
    if (!structureDirty) return;
    structureDirty = false;
    // Dead records must be gone before resolve runs, since it reads the collider pointer that
    // remove() has set to null.
    dropDead();
    for (auto& c : colliders)
        if (c->resolve) resolve(*c);
    // resolve only marks the bodies it takes from or adds to, so this loop comes after it: ten
    // colliders moved onto one body cost one rebuild. The body comes before its vehicle, which
    // needs the Bullet object.
    for (auto& b : bodies) {
        if (b->rebuild) rebuildBody(*b);
        if (b->rebuildVehicle) rebuildVehicle(*b);
    }
}

// Detaches the collider from its former owner and files it anew in one of three ways: as a wheel
// of a body, as a solid in a body's compound, or as a lone object, which covers static colliders
// and triggers with or without a body.
void PhysicsWorld::Impl::resolve(ColliderRec& r) {
    r.resolve = false;
    r.parentSeen = r.collider->transform()->parent();
    r.trigger = r.collider->isTrigger;
    r.layer = r.collider->gameObject()->layer();
    BodyRec* body = findBody(*r.collider);
    if (BodyRec* old = r.owner) {
        auto self = [&r](ColliderRec* c) { return c == &r; };
        if (std::erase_if(old->solids, self)) old->rebuild = true;
        std::erase_if(old->triggers, self);
        if (std::erase_if(old->wheels, self)) old->rebuildVehicle = true;
        if (r.wheel) r.wheel->wheel_ = nullptr;
    }
    removeObject(r);
    std::erase(lone, &r);
    r.owner = body;
    r.child = -1;
    r.usable = false;
    if (r.wheel) {
        if (!body) {
            Log::WarnOnce(describe(r.collider) + " has no Rigidbody above it: the wheel does nothing");
            return;
        }
        body->wheels.push_back(&r);
        body->rebuildVehicle = true;
        return;
    }
    if (body && !r.trigger) {
        body->solids.push_back(&r);
        // Sorted by id, the compound's children follow the order of registration, not the order in
        // which colliders happened to be resolved.
        std::sort(body->solids.begin(), body->solids.end(), [](auto* a, auto* b) { return a->id < b->id; });
        body->rebuild = true;
        return;
    }
    // A trigger on a body stands in two lists: in the body's, for its ownership, and in lone,
    // because it has a Bullet object of its own that syncLone moves.
    if (body) body->triggers.push_back(&r);
    lone.push_back(&r);
    buildLone(r);
}

// Builds the shape and flags but leaves the object out of the world; syncLone places and adds it.
// On failure usable stays false, and scan tries again when the collider's shape description
// changes.
void PhysicsWorld::Impl::buildLone(ColliderRec& r) {
    removeObject(r);
    r.usable = false;
    r.desc = r.collider->shape();
    r.scale = glm::abs(r.collider->transform()->lossyScale());
    std::string error;
    // The third argument asks for a convex hull when the collider rides a body; one without a body
    // does not ask for it here.
    if (!buildShape(r.desc, r.scale, r.owner != nullptr, r.built, error)) {
        Log::WarnOnce(describe(r.collider) + " " + error + ": left out of physics");
        return;
    }
    if (!r.object) r.object = std::make_unique<btRigidBody>(0.0f, nullptr, r.built.shape.get());
    else r.object->setCollisionShape(r.built.shape.get());
    r.object->setUserPointer(static_cast<ObjRec*>(&r));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.owner) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps with the trigger are still found, but the solver applies no push for them.
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    // A Transform's world matrix has 1 in its last corner, so all zeros cannot equal it and
    // syncLone does not return early.
    r.matrix = glm::mat4(0.0f);   // the next sync places it
    r.usable = true;
}

// Builds the usable solids into one compound. Bullet takes a body's origin as its centre of mass,
// so poses are first gathered about the object's origin, the centre is worked out from them, and
// then the children are added relative to it. An existing btRigidBody is kept, so a dynamic body's
// velocity survives.
void PhysicsWorld::Impl::rebuildBody(BodyRec& b) {
    b.rebuild = false;
    removeObject(b);
    b.usable = false;
    Rigidbody* rb = b.rb;
    Transform* t = rb->transform();
    b.matrix = t->localToWorld();
    b.layer = rb->gameObject()->layer();
    if (!finite(b.matrix)) {
        Log::WarnOnce(describe(rb) + " has an invalid transform: left out of physics");
        return;
    }
    b.scale = glm::abs(t->lossyScale());
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    b.children.clear();
    b.nested = false;
    glm::vec3 weighted(0.0f);
    float volume = 0.0f;
    struct Local { glm::vec3 p; glm::quat q; };
    std::vector<Local> locals;
    for (ColliderRec* s : b.solids) {
        s->child = -1;
        s->usable = false;
        s->desc = s->collider->shape();
        s->scale = glm::abs(s->collider->transform()->lossyScale());
        s->layer = s->collider->gameObject()->layer();
        std::string error;
        // A solid with a bad shape or pose is skipped with child −1 and the rest of the body is
        // still built. The hull is asked for here because these shapes belong to a body.
        if (!buildShape(s->desc, s->scale, true, s->built, error)) {
            Log::WarnOnce(describe(s->collider) + " " + error + ": left out of physics");
            continue;
        }
        Local l;
        relativePose(*t, *s->collider->transform(), s->desc.center, l.p, l.q);
        if (!finite(l.p)) {
            Log::WarnOnce(describe(s->collider) + " has an invalid transform: left out of physics");
            continue;
        }
        weighted += l.p * s->built.volume;
        volume += s->built.volume;
        if (s->collider->transform() != t) b.nested = true;
        s->matrix = s->collider->transform()->localToWorld();
        s->child = static_cast<int>(b.children.size());
        s->usable = true;
        b.children.push_back(s);
        locals.push_back(l);
    }
    // The centre is the mean of the collider centres weighted by volume: volume 1 at x = 0 and
    // volume 3 at x = 4 give (0 + 12) / 4 = 3. Without volume it is the object's origin.
    const glm::vec3 autoCom = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
    b.com = rb->centerOfMassSet_ ? rb->centerOfMass_ : autoCom;
    // Written back so that the Rigidbody holds the value in use; centerOfMassSet_ still tells a
    // chosen centre from a computed one.
    rb->centerOfMass_ = b.com;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRec* s = b.children[i];
        // With the centre at x = 3, children at 0 and 4 are stored at −3 and 1.
        s->local = toBt(locals[i].p - b.com, locals[i].q);
        b.compound->addChildShape(s->local, s->built.shape.get());
    }
    // One collider centred on the body needs no compound around it: Bullet then pairs it
    // by its own kind (box with box), far cheaper than compound with compound. The compound
    // is kept for the mass properties, so both forms move alike.
    b.direct = b.children.size() == 1 && !b.nested && centred(b.children.front()->local);
    btCollisionShape* shape = b.direct ? b.children.front()->built.shape.get() : b.compound.get();
    if (!b.object) {
        b.object = std::make_unique<btRigidBody>(1.0f, nullptr, shape);
        b.object->setUserPointer(static_cast<ObjRec*>(&b));
        // These are velocities given before the Bullet object existed. Later ones are taken over
        // in syncBody.
        if (rb->velocitySet_) b.object->setLinearVelocity(toBt(rb->pendingVelocity_));
        if (rb->angularVelocitySet_) b.object->setAngularVelocity(toBt(rb->pendingAngularVelocity_));
        rb->velocitySet_ = rb->angularVelocitySet_ = false;
    } else {
        b.object->setCollisionShape(shape);
    }
    const glm::quat q = t->rotation();
    // The Bullet pose is that of the centre of mass, so the centre, turned with the body, is added
    // to the Transform's position. syncOut subtracts it again.
    const btTransform x = toBt(t->position() + q * b.com, q);
    b.object->setWorldTransform(x);
    b.object->setInterpolationWorldTransform(x);
    b.lastGood = x;
    b.usable = true;
    b.applied.mode = BodyMode::Static;
    b.applied.mass = -1.0f;   // forces applyMode
    applyMode(b);
    if (b.vehicle) pushWheelSettings(b);
}

// Sets mass, inertia and flags with the object out of the world, because Bullet sorts a body into
// static or not and gives it gravity when it is added. An unusable mass makes the body static even
// when isKinematic is set.
void PhysicsWorld::Impl::applyMode(BodyRec& b) {
    Rigidbody* rb = b.rb;
    const bool massOk = std::isfinite(rb->mass) && rb->mass > 0.0f;
    if (!massOk)
        Log::WarnOnce(describe(rb) + " has mass " + std::to_string(rb->mass) + ": it stays in place as a static body");
    b.mode = !massOk ? BodyMode::Static : rb->isKinematic ? BodyMode::Kinematic : BodyMode::Dynamic;
    removeObject(b);
    btRigidBody& o = *b.object;
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.mode == BodyMode::Dynamic) {
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(rb->mass, inertia);
        else inertia.setValue(0.1f * rb->mass, 0.1f * rb->mass, 0.1f * rb->mass);
        o.setMassProps(rb->mass, inertia);
        o.setCollisionFlags(flags);
    } else {
        o.setMassProps(0.0f, btVector3(0, 0, 0));
        o.setCollisionFlags(flags | (b.mode == BodyMode::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                   : btCollisionObject::CF_STATIC_OBJECT));
        o.setLinearVelocity(btVector3(0, 0, 0));
        o.setAngularVelocity(btVector3(0, 0, 0));
    }
    o.updateInertiaTensor();
    if (b.compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = (hi - lo) * 0.5f;
        const float smallest = std::min({ext.x(), ext.y(), ext.z()});
        // Continuous collision starts when a step moves the body further than its smallest half
        // extent, with a swept sphere a little smaller than that. A box of 1 × 1 × 0.2 m gets a
        // threshold of about 0.1 m and a radius of about 0.08 m.
        o.setCcdMotionThreshold(smallest);
        o.setCcdSweptSphereRadius(0.8f * smallest);
    }
    b.applied.mass = rb->mass;
    b.applied.mode = b.mode;
    b.applied.gravity = !rb->useGravity;   // the next sync sets gravity again
    addObject(b);
    // Triggers on the body filter by whether it moves.
    for (ColliderRec* c : b.triggers) readd(*c);
}

// Makes fresh wheel states, so spin, grip and the last pushed controls start over. Sorting by id
// ties a wheel's index to the order of registration. Without wheels or a Bullet object there is no
// vehicle.
void PhysicsWorld::Impl::rebuildVehicle(BodyRec& b) {
    b.rebuildVehicle = false;
    b.vehicle.reset();
    b.wheelStates.clear();
    std::sort(b.wheels.begin(), b.wheels.end(), [](auto* x, auto* y) { return x->id < y->id; });
    if (b.wheels.empty() || !b.object) return;
    for (size_t i = 0; i < b.wheels.size(); ++i) {
        auto w = std::make_unique<WheelState>();
        w->rec = b.wheels[i];
        w->index = static_cast<int>(i);
        b.wheels[i]->wheel->wheel_ = w.get();
        b.wheels[i]->usable = true;
        b.wheelStates.push_back(std::move(w));
    }
    b.vehicle = std::make_unique<Vehicle>(b, *world);
    if (b.inWorld) b.object->activate(true);
    pushWheelSettings(b);
}

// Sync in --------------------------------------------------------------------------------

// Marks what changed since the last step: parents, trigger flags, layers, shapes.
void PhysicsWorld::Impl::scan() {
    if (unsigned v = Physics::MatrixVersion(); v != matrixVersion) {
        matrixVersion = v;
        // The filter's answers are kept with the pairs, so a changed matrix takes effect by adding
        // the objects again.
        for (auto& b : bodies) readd(*b);
        for (ColliderRec* c : lone) readd(*c);
    }
    if (glm::vec3 g = Physics::gravity(); g != gravity) {
        gravity = g;
        world->setGravity(toBt(g));
        // Storing the opposite of what is wanted makes the comparison in syncBody fail, so gravity
        // is set on each body there. Bullet's own setGravity passes over sleeping bodies.
        for (auto& b : bodies) b->applied.gravity = !b->rb->useGravity;
    }
    for (auto& c : colliders) {
        if (!c->alive || c->resolve) continue;
        const Collider* col = c->collider;
        if (col->transform()->parent() != c->parentSeen || col->isTrigger != c->trigger) {
            c->resolve = true;
            structureDirty = true;
            continue;
        }
        if (c->wheel) continue;
        const int layer = col->gameObject()->layer();
        const bool layerChanged = layer != c->layer;
        c->layer = layer;
        // A solid on a body is filtered by the body's layer, so a change of its own layer needs no
        // new pairs. A changed shape marks the owner, and flush rebuilds it; a lone collider is
        // rebuilt on the spot.
        const bool inCompound = c->owner && !c->trigger;
        if (inCompound) {
            if (c->desc != col->shape()) c->owner->rebuild = structureDirty = true;
            continue;
        }
        if (c->desc != col->shape()) buildLone(*c);
        else if (layerChanged) readd(*c);
    }
}

// Brings the Bullet world up to date with the scene: scan marks, flush changes the structure, and
// the syncs then push poses and settings into objects that exist. With applyForces false, waiting
// forces stay for the next fixed step.
void PhysicsWorld::Impl::prepare(bool applyForces) {
    scan();
    flush();
    for (auto& b : bodies) syncBody(*b, applyForces);
    for (ColliderRec* c : lone) syncLone(*c);
    syncJoints();
    synced = true;
}

// Moves the centre without moving the shapes in the world. Lowering it by 0.5 sets the body's
// origin 0.5 lower along its own axis and raises the children by 0.5 within the compound, so the
// two cancel out.
void PhysicsWorld::Impl::shiftCenterOfMass(BodyRec& b, const glm::vec3& com) {
    const btVector3 delta = toBt(com - b.com);
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRec* s = b.children[i];
        s->local.setOrigin(s->local.getOrigin() - delta);
        b.compound->updateChildTransform(static_cast<int>(i), s->local, false);
    }
    b.compound->recalculateLocalAabb();
    btTransform x = b.object->getWorldTransform();
    x.setOrigin(x.getOrigin() + x.getBasis() * delta);
    b.object->setWorldTransform(x);
    b.object->setInterpolationWorldTransform(x);
    b.lastGood = x;
    b.com = com;
    // No valid mass equals −1, so the mass check further on in syncBody calls applyMode. Keep that
    // check after the shift.
    if (b.mode == BodyMode::Dynamic) b.applied.mass = -1.0f;   // inertia about the new centre
    if (b.inWorld) world->updateSingleAabb(b.object.get());
}

// Follows solids on objects below the body's own as they move relative to it, such as an arm on a
// machine. Those on the body's own object share its pose and are skipped.
void PhysicsWorld::Impl::syncChildren(BodyRec& b) {
    const Transform* bt = b.rb->transform();
    bool moved = false;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRec* s = b.children[i];
        const Transform* ct = s->collider->transform();
        if (ct == bt) continue;
        // Unmoved in the world, as on a body at rest: no pose to take again.
        if (const glm::mat4& m = ct->localToWorld(); m != s->matrix) s->matrix = m;
        else continue;
        glm::vec3 p;
        glm::quat q;
        relativePose(*bt, *ct, s->desc.center, p, q);
        const btTransform local = toBt(p - b.com, q);
        // The comparison is with the pose last given to Bullet, so small moves add up: of two
        // steps of 0.06 mm the first is skipped and the second, 0.12 mm in total, is applied.
        if (closeTransform(local, s->local) || !finite(p)) continue;
        s->local = local;
        // The false puts off the compound's bounds, which are worked out once after the loop.
        b.compound->updateChildTransform(static_cast<int>(i), local, false);
        moved = true;
    }
    if (!moved) return;
    b.compound->recalculateLocalAabb();
    b.object->activate();   // a moved tool wakes the machine and what it carries
    if (b.inWorld) world->updateSingleAabb(b.object.get());
}

void PhysicsWorld::Impl::syncBody(BodyRec& b, bool applyForces) {
    Rigidbody* rb = b.rb;
    Transform* t = rb->transform();
    const glm::mat4& m = t->localToWorld();
    // syncOut stores the matrix it has written, so a difference here means that something other
    // than the simulation moved the object or one of its parents.
    if (m != b.matrix) {
        if (!finite(m)) {
            if (b.usable) Log::WarnOnce(describe(rb) + " has an invalid transform: left out of physics");
            removeObject(b);
            b.usable = false;
            b.matrix = m;
            return;
        }
        // The shapes have the scale built into them, so a new scale needs a rebuild, as does a
        // body coming back from an invalid transform. A plain move only sets the pose.
        if (!b.usable || glm::abs(t->lossyScale()) != b.scale) {
            rebuildBody(b);
            if (b.vehicle) rebuildVehicle(b);
            if (!b.usable) return;
        } else {
            b.matrix = m;
            const glm::quat q = t->rotation();
            const btTransform x = toBt(t->position() + q * b.com, q);
            // A kinematic body carried by a body at rest moves by rounding only: it may sleep.
            const bool kinematic = b.mode == BodyMode::Kinematic;
            if (!kinematic || !closeTransform(x, b.object->getWorldTransform())) b.object->activate(true);
            b.object->setWorldTransform(x);
            // Bullet derives a kinematic body's velocity from the gap between its interpolation
            // pose and its world pose. Leaving the former behind makes 0.1 m in a 0.02 s step
            // count as 5 m/s, which pushes what it touches. A jump of 3 m sets both poses and
            // gives no velocity.
            const bool motion = kinematic && (x.getOrigin() - b.object->getInterpolationWorldTransform().getOrigin())
                                                     .length() < kTeleportDistance;
            if (!motion) b.object->setInterpolationWorldTransform(x);
            b.lastGood = x;
            if (b.inWorld) world->updateSingleAabb(b.object.get());
        }
    }
    if (!b.usable) return;
    const glm::vec3 com = rb->centerOfMassSet_ ? rb->centerOfMass_ : b.com;
    if (com != b.com && finite(com)) {
        if (b.direct) rebuildBody(b);   // the shape leaves the centre: back into a compound
        else shiftCenterOfMass(b, com);
    }
    const bool massOk = std::isfinite(rb->mass) && rb->mass > 0.0f;
    const BodyMode mode = !massOk ? BodyMode::Static : rb->isKinematic ? BodyMode::Kinematic : BodyMode::Dynamic;
    // An invalid mass is compared by mode alone: NaN differs from itself and would otherwise run
    // applyMode in each sync.
    if (mode != b.applied.mode || (massOk && rb->mass != b.applied.mass)) applyMode(b);
    if (rb->gameObject()->layer() != b.layer) {
        b.layer = rb->gameObject()->layer();
        readd(b);
    }
    btRigidBody& o = *b.object;
    if (rb->drag != b.applied.drag || rb->angularDrag != b.applied.angularDrag) {
        o.setDamping(dampingOf(rb->drag), dampingOf(rb->angularDrag));
        b.applied.drag = rb->drag;
        b.applied.angularDrag = rb->angularDrag;
    }
    if (rb->useGravity != b.applied.gravity) {
        b.applied.gravity = rb->useGravity;
        // Without the flag Bullet would overwrite the body's zero gravity whenever the body is
        // added or the world's gravity is set.
        o.setFlags(rb->useGravity ? o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(rb->useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    }
    if (b.nested) syncChildren(b);
    // This comes after the mode is settled, because applyMode clears the velocity of a body that
    // is not dynamic.
    if (rb->velocitySet_ || rb->angularVelocitySet_) {
        if (rb->velocitySet_) o.setLinearVelocity(toBt(rb->pendingVelocity_));
        if (rb->angularVelocitySet_) o.setAngularVelocity(toBt(rb->pendingAngularVelocity_));
        rb->velocitySet_ = rb->angularVelocitySet_ = false;
        o.activate();
    }
    if (rb->sleepRequest_ > 0) o.activate(true);
    // A sleep request also clears the velocity set just above. It is dropped for kinematic and
    // static bodies and for those with a vehicle, as the request is reset either way.
    if (rb->sleepRequest_ < 0 && !b.vehicle && b.mode == BodyMode::Dynamic) {
        o.setLinearVelocity(btVector3(0, 0, 0));
        o.setAngularVelocity(btVector3(0, 0, 0));
        o.setActivationState(ISLAND_SLEEPING);
    }
    rb->sleepRequest_ = 0;
    if (b.vehicle) pushWheelSettings(b);
    if (!applyForces) return;
    const bool pushed = rb->force_ != glm::vec3(0.0f) || rb->torque_ != glm::vec3(0.0f) ||
                        rb->impulse_ != glm::vec3(0.0f) || rb->angularImpulse_ != glm::vec3(0.0f);
    if (pushed && b.mode == BodyMode::Dynamic) {
        // A force acts over the step and an impulse at once: on 2 kg, a force of 10 N for 0.02 s
        // adds 0.1 m/s, an impulse of 10 N·s adds 5 m/s.
        o.applyCentralForce(toBt(rb->force_));
        o.applyTorque(toBt(rb->torque_));
        o.applyCentralImpulse(toBt(rb->impulse_));
        o.applyTorqueImpulse(toBt(rb->angularImpulse_));
        o.activate();
    }
    // Cleared for kinematic and static bodies too, so what was applied to them meanwhile does not
    // burst out when they turn dynamic.
    rb->force_ = rb->torque_ = rb->impulse_ = rb->angularImpulse_ = glm::vec3(0.0f);
}

void PhysicsWorld::Impl::syncLone(ColliderRec& r) {
    if (!r.alive || !r.object) return;
    const Transform* t = r.collider->transform();
    const glm::mat4& m = t->localToWorld();
    if (m == r.matrix) return;
    r.matrix = m;
    if (!finite(m)) {
        if (r.usable) Log::WarnOnce(describe(r.collider) + " has an invalid transform: left out of physics");
        if (r.inWorld) wakeAround(*r.object);
        removeObject(r);
        r.usable = false;
        return;
    }
    if (!r.usable || glm::abs(t->lossyScale()) != r.scale) {
        buildLone(r);
        if (!r.usable) return;
        // buildLone zeroed the matrix to ask for placement, which happens right below. Without
        // this line the next sync would place the collider again and wake its neighbours for
        // nothing.
        r.matrix = m;
    }
    if (r.inWorld && !r.owner) wakeAround(*r.object);
    const btTransform x = toBt(t->TransformPoint(r.desc.center), t->rotation());
    r.object->setWorldTransform(x);
    r.object->setInterpolationWorldTransform(x);
    addObject(r);
    world->updateSingleAabb(r.object.get());
    if (!r.owner) wakeAround(*r.object);
}

// Step and sync out ------------------------------------------------------------------------

void PhysicsWorld::Impl::beforeSolve(btDynamicsWorld* world, btScalar dt) {
    auto& self = *static_cast<Impl*>(world->getWorldUserInfo());
    for (auto& b : self.bodies) {
        if (!b->alive || !b->inWorld) continue;
        b->velocityBefore = b->object->getLinearVelocity();
        b->spinBefore = b->object->getAngularVelocity();
        if (b->vehicle && b->object->isActive()) b->vehicle->vehicle->updateAction(world, dt);
    }
    self.dampJoints(dt);
}

void PhysicsWorld::Impl::syncOut() {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.alive || !b.usable || !b.inWorld) continue;
        // Kinematic and static bodies take their pose from the Transform, and a sleeping body has
        // not moved, so only awake dynamic bodies are written back.
        if (b.mode == BodyMode::Dynamic && b.object->isActive()) {
            btRigidBody& o = *b.object;
            const btTransform& x = o.getWorldTransform();
            const glm::quat q = toGlm(x.getRotation());
            // Undoes the centre of mass offset: with the centre 0.5 below the object's origin and
            // no rotation, a Bullet origin at y = 1 puts the object at y = 1.5.
            const glm::vec3 p = toGlm(x.getOrigin()) - q * b.com;
            if (!finite(p) || !std::isfinite(q.w) || !finite(toGlm(o.getLinearVelocity()))) {
                Log::WarnOnce(describe(b.rb) + " lost its state to invalid numbers: put back where it was");
                o.setWorldTransform(b.lastGood);
                o.setInterpolationWorldTransform(b.lastGood);
                o.setLinearVelocity(btVector3(0, 0, 0));
                o.setAngularVelocity(btVector3(0, 0, 0));
                continue;
            }
            b.lastGood = x;
            Transform* t = b.rb->transform();
            t->setPosition(p);
            t->setRotation(q);
            // Read back after the write, rounding included. Otherwise the next syncBody would take
            // the simulation's own result for an outside move and wake the body again.
            b.matrix = t->localToWorld();
        }
        if (b.vehicle) updateWheelPoses(b);
    }
}

// PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) { impl_->self = this; }

PhysicsWorld::~PhysicsWorld() {
    // Components still registered belong to objects moved to another scene: they join its world.
    std::vector<Collider*> movedColliders;
    std::vector<Rigidbody*> movedBodies;
    for (auto& c : impl_->colliders)
        if (c->alive && c->collider) movedColliders.push_back(c->collider);
    for (auto& b : impl_->bodies)
        if (b->alive && b->rb) movedBodies.push_back(b->rb);
    std::vector<PointJoint*> movedJoints;
    for (auto& j : impl_->joints)
        if (j->alive && j->joint) movedJoints.push_back(j->joint);
    // The lists are gathered before this because the records are freed here, and the adds come
    // after it because add() returns at once while rec_ is set. A component without a scene stays
    // unregistered.
    impl_.reset();
    for (Rigidbody* rb : movedBodies)
        if (Scene* s = rb->gameObject()->scene()) s->system<PhysicsWorld>().add(rb);
    for (Collider* c : movedColliders)
        if (Scene* s = c->gameObject()->scene()) s->system<PhysicsWorld>().add(c);
    for (PointJoint* j : movedJoints)
        if (Scene* s = j->gameObject()->scene()) s->system<PhysicsWorld>().add(j);
}

// Runs one step in a fixed order: scene to Bullet, simulation, Bullet to scene, then contact
// calls, which thus find the Transforms already moved. Clearing synced makes the next Sync look at
// the scene again.
void PhysicsWorld::fixedStep(float dt) {
    Impl& w = *impl_;
    w.prepare(true);
    // With zero substeps Bullet takes a single step of exactly dt instead of dividing the time by
    // its own clock.
    w.world->stepSimulation(dt, 0, dt);
    w.syncOut();
    w.dispatchContacts();
    w.synced = false;
}

void PhysicsWorld::StepSimulationOnly(float dt) { impl_->world->stepSimulation(dt, 0, dt); }

void PhysicsWorld::lateFrame() {
    impl_->synced = false;
    impl_->lastCasts.swap(impl_->casts);
    impl_->casts.clear();
}

// Brings the world up to date between steps, without spending waiting forces. It does nothing
// during contact calls, whose records must not be freed, and once synced it does not look at moved
// Transforms again until fixedStep or lateFrame clears the flag, unless the structure changed.
void PhysicsWorld::Sync() {
    if (impl_->dispatching) return;
    if (!impl_->synced || impl_->structureDirty) impl_->prepare(false);
}

void PhysicsWorld::componentDestroyed(Component* c) {
    if (auto* col = dynamic_cast<Collider*>(c)) remove(col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(c)) remove(rb);
    else if (auto* j = dynamic_cast<PointJoint*>(c)) remove(j);
}

// Only makes the record; the shape and Bullet object follow at the next flush, so a collider can
// still be set up after it is added. Adding twice has no effect.
void PhysicsWorld::add(Collider* c) {
    if (c->rec_) return;
    auto r = std::make_unique<ColliderRec>();
    r->collider = c;
    r->wheel = dynamic_cast<WheelCollider*>(c);
    r->id = impl_->nextId++;
    r->world = impl_.get();
    c->rec_ = r.get();
    impl_->colliders.push_back(std::move(r));
    impl_->structureDirty = true;
}

void PhysicsWorld::remove(Collider* c) {
    ColliderRec* r = c->rec_;
    // A component registered with another scene's world is left alone. The record itself is only
    // marked dead here, since pairs and body lists may still point to it until dropDead.
    if (!r || r->world != impl_.get()) return;
    r->alive = false;
    r->collider = nullptr;
    if (r->wheel) r->wheel->wheel_ = nullptr;
    r->wheel = nullptr;
    c->rec_ = nullptr;
    if (r->owner) r->owner->rebuild = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::add(Rigidbody* rb) {
    if (rb->rec_) return;
    auto b = std::make_unique<BodyRec>();
    b->isBody = true;
    b->owner = b.get();
    b->rb = rb;
    b->id = impl_->nextId++;
    b->world = impl_.get();
    rb->rec_ = b.get();
    impl_->bodies.push_back(std::move(b));
    // Colliders registered earlier may now have this body as the nearest one above them, so they
    // look for their owner again. Those added later start out marked.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->rec_) c->rec_->resolve = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::remove(Rigidbody* rb) {
    BodyRec* b = rb->rec_;
    if (!b || b->world != impl_.get()) return;
    b->alive = false;
    b->rb = nullptr;
    rb->rec_ = nullptr;
    // The body's colliders keep their records; dropDead hands them on when the structure is next
    // flushed.
    impl_->structureDirty = true;
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                          [](const auto& b) { return b->alive && b->inWorld; }));
}

int PhysicsWorld::colliderCount() const {
    // Solids inside a compound and wheels of a built vehicle count too, as usable does not depend
    // on having a Bullet object of one's own.
    return static_cast<int>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(),
                                          [](const auto& c) { return c->alive && c->usable; }));
}

int PhysicsWorld::contactPairCount() const { return static_cast<int>(impl_->pairs.size()); }

} // namespace gb
