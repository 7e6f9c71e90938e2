// Contacts: the colliders touching after a step, compared with the step before, become
// Enter, Stay and Exit calls on the components of both sides.
#include "platform/physics/PhysicsImpl.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace gb {

using namespace physics_detail;

namespace {

// There is no stay event for collisions: solid contacts are reported only when they begin and end.
enum class Event { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// Finds the collider behind a contact. A record that is not a body is itself a collider; for a
// body, the contact's child index is a position in `children`. With three children, index 2 gives
// the third, while -1 or 7 falls back to the first. A body without children gives null, and the
// caller skips that contact.
ColliderRec* colliderOf(ObjRec* r, int index) {
    if (!r->isBody) return static_cast<ColliderRec*>(r);
    const auto& children = static_cast<BodyRec*>(r)->children;
    if (children.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(children.size())) return children.front();
    return children[static_cast<size_t>(index)];
}

bool live(const ColliderRec* a, const ColliderRec* b) { return a->alive && b->alive; }

void call(Component* c, Event e, Collider* other, const Collision* col) {
    switch (e) {
    case Event::TriggerEnter: c->OnTriggerEnter(other); break;
    case Event::TriggerStay: c->OnTriggerStay(other); break;
    case Event::TriggerExit: c->OnTriggerExit(other); break;
    case Event::CollisionEnter: c->OnCollisionEnter(*col); break;
    case Event::CollisionExit: c->OnCollisionExit(*col); break;
    }
}

// Every active, enabled component of the object; stops as soon as a call takes either
// collider out of the world.
void sendTo(GameObject* go, ColliderRec* self, ColliderRec* other, Event e, const Collision* col) {
    // A handler may add components while this runs, so the loop goes by index and reads the size
    // again on each pass instead of holding iterators.
    for (size_t i = 0; i < go->components().size(); ++i) {
        if (!live(self, other) || !go->activeInHierarchy()) return;
        Component* c = go->components()[i].get();
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        call(c, e, other->collider, col);
    }
}

// To the collider's object and, where different, to its body's object.
void deliver(ColliderRec* self, ColliderRec* other, Event e, const Collision* col) {
    if (!live(self, other)) return;
    GameObject* go = self->collider->gameObject();
    BodyRec* body = self->owner;
    GameObject* bodyObject = body && body->alive && body->rb ? body->rb->gameObject() : nullptr;
    sendTo(go, self, other, e, col);
    // When the body sits on the collider's own object, the event has already reached it, and a
    // second send would report the same contact twice.
    if (bodyObject && bodyObject != go && live(self, other)) sendTo(bodyObject, self, other, e, col);
}

// Velocity of the collider's body at a point, as it was when the step began (before the
// contact was resolved).
glm::vec3 velocityAt(const ColliderRec* r, const btVector3& point) {
    const BodyRec* b = r->owner;
    if (!b || !b->alive || !b->object || b->mode == BodyMode::Static) return glm::vec3(0.0f);
    const btVector3 arm = point - b->object->getCenterOfMassPosition();
    // Velocity of a point on a turning body: linear velocity plus spin crossed with the arm from
    // the centre of mass. With no linear velocity, spin (0, 2, 0) and arm (3, 0, 0) give (0, 0,
    // -6).
    return toGlm(b->velocityBefore + b->spinBefore.cross(arm));
}

// The Collision seen by `self`, whose side of the manifold is body 0 when selfIsBody0.
Collision collisionFor(ColliderRec* self, ColliderRec* other, const btPersistentManifold* m, bool selfIsBody0) {
    Collision c;
    c.collider = other->collider;
    c.gameObject = other->collider->gameObject();
    c.transform = c.gameObject->transform();
    c.rigidbody = other->owner && other->owner->alive ? other->owner->rb : nullptr;
    // Exits pass no manifold, so they carry the other side's identity but no contacts and a zero
    // relative velocity.
    if (!m) return c;
    for (int i = 0; i < m->getNumContacts(); ++i) {
        const btManifoldPoint& p = m->getContactPoint(i);
        ContactPoint cp;
        const btVector3 mid = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        cp.point = toGlm(mid);
        // The manifold's normal points from body 1 toward body 0.
        cp.normal = toGlm(selfIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB);
        cp.separation = p.getDistance();
        cp.thisCollider = self->collider;
        cp.otherCollider = other->collider;
        c.contacts.push_back(cp);
        // Measured at the first contact point only. If the other side moves at +2 along X and this
        // one at -3, the result is +5.
        if (i == 0) c.relativeVelocity = velocityAt(other, mid) - velocityAt(self, mid);
    }
    return c;
}

void enter(const Pair& p) {
    if (!live(p.a, p.b)) return;
    if (p.trigger) {
        deliver(p.a, p.b, Event::TriggerEnter, nullptr);
        deliver(p.b, p.a, Event::TriggerEnter, nullptr);
        return;
    }
    // Both views are built before either side is told, since a handler on the first side may
    // disable or destroy what the second view reads.
    const Collision forA = collisionFor(p.a, p.b, p.manifold, p.aIsBody0);
    const Collision forB = collisionFor(p.b, p.a, p.manifold, !p.aIsBody0);
    deliver(p.a, p.b, Event::CollisionEnter, &forA);
    deliver(p.b, p.a, Event::CollisionEnter, &forB);
}

void stay(const Pair& p) {
    if (!p.trigger) return;
    deliver(p.a, p.b, Event::TriggerStay, nullptr);
    deliver(p.b, p.a, Event::TriggerStay, nullptr);
}

void exit(const Pair& p) {
    // A collider that has left the world gets no exit, and neither does its partner. The flags are
    // read through pointers collected a step earlier, so the records must still be allocated here.
    if (!live(p.a, p.b)) return;
    if (p.trigger) {
        deliver(p.a, p.b, Event::TriggerExit, nullptr);
        deliver(p.b, p.a, Event::TriggerExit, nullptr);
        return;
    }
    // The pair's manifold dates from the earlier step and is not used. With null in its place, the
    // last argument has no effect.
    const Collision forA = collisionFor(p.a, p.b, nullptr, true);
    const Collision forB = collisionFor(p.b, p.a, nullptr, true);
    deliver(p.a, p.b, Event::CollisionExit, &forA);
    deliver(p.b, p.a, Event::CollisionExit, &forB);
}

} // namespace

void PhysicsWorld::Impl::collectPairs(std::vector<Pair>& out) {
    out.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // Bullet can keep a manifold for shapes that are merely near each other; without a contact
        // point they do not count as touching.
        if (m->getNumContacts() == 0) continue;
        ObjRec* r0 = recOf(m->getBody0());
        ObjRec* r1 = recOf(m->getBody1());
        if (!r0 || !r1) continue;
        // The first contact point decides which child collider on each side stands for the whole
        // manifold.
        const btManifoldPoint& pt = m->getContactPoint(0);
        ColliderRec* c0 = colliderOf(r0, pt.m_index0);
        ColliderRec* c1 = colliderOf(r1, pt.m_index1);
        if (!c0 || !c1 || !live(c0, c1) || !Physics::LayersCollide(c0->layer, c1->layer)) continue;
        Pair p;
        // The lower id becomes `a`, whichever order Bullet lists the bodies in, so a pair has the
        // same key in every step. Ids 7 and 3 give a = 3, b = 7 and the key 3 * 2^32 + 7;
        // `aIsBody0` remembers the swap for the normals. An id must fit in 32 bits to keep keys
        // distinct.
        p.aIsBody0 = c0->id < c1->id;
        p.a = p.aIsBody0 ? c0 : c1;
        p.b = p.aIsBody0 ? c1 : c0;
        p.key = (static_cast<std::uint64_t>(p.a->id) << 32) | p.b->id;
        p.manifold = m;
        p.trigger = c0->trigger || c1->trigger;
        out.push_back(p);
    }
    // Two colliders may share several manifolds. Sorting puts equal keys side by side, so `unique`
    // can leave one pair for each key, and dispatchContacts needs the ascending order for its
    // merge.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              out.end());
}

void PhysicsWorld::Impl::dispatchContacts() {
    collectPairs(scratch);
    // After the swap `pairs` holds this step's contacts and `scratch` the previous ones; both
    // buffers are reused from step to step.
    pairs.swap(scratch);
    const std::vector<Pair>& before = scratch;
    const std::vector<Pair>& now = pairs;
    // Calls may take colliders out, but the world keeps its structure until they are done.
    dispatching = true;
    size_t i = 0, j = 0;
    // Merges two sorted lists, always taking the smaller key. With 3, 5 before and 5, 8 now, 3
    // exits, 5 stays and 8 enters.
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            exit(before[i++]);
        } else if (i == before.size() || now[j].key < before[i].key) {
            enter(now[j++]);
        } else {
            stay(now[j]);
            ++i;
            ++j;
        }
    }
    dispatching = false;
}

} // namespace gb
