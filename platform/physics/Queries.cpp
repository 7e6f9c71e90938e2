// Casts against the world and its debug lines.
#include "platform/physics/PhysicsImpl.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace gb {

using namespace physics_detail;

namespace {

// Answers ray casts against the world and draws its contents as coloured lines. A cast syncs the
// world, then the broadphase offers the objects near the ray: boxes and compounds of boxes are met
// by a direct slab test, other shapes by Bullet's own cast. Both routes report to one callback,
// which filters by layer and trigger and keeps the hit as a fraction of the segment. The debug
// part walks bodies, lone colliders, wheels and recorded casts, and appends to the caller's list.
constexpr float kFarAway = 100000.0f;   // an unlimited cast, m

struct CastCallback : btCollisionWorld::ClosestRayResultCallback {
    CastCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}

    // Filters whole objects before any shape test. A body passes whatever its own layer, because
    // its child colliders carry their own layers; those are checked once the child that was struck
    // is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjRec* r = recOf(obj);
        if (!r || !r->alive) return false;
        if (!triggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        return r->isBody || layerIn(r->layer);
    }

    // Turns Bullet's result back into a collider. For a body the struck child's index arrives in
    // m_triangleIndex, and a result without shape info counts as child 0; the bounds check covers
    // an index that matches no child.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        ObjRec* r = recOf(result.m_collisionObject);
        ColliderRec* c = nullptr;
        if (r->isBody) {
            const auto& children = static_cast<BodyRec*>(r)->children;
            const int i = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
            if (i >= 0 && i < static_cast<int>(children.size())) c = children[static_cast<size_t>(i)];
        } else {
            c = static_cast<ColliderRec*>(r);
        }
        // Returning the current fraction without calling the base class leaves the recorded hit
        // and the length still to search as they were.
        if (!c || !c->alive || !layerIn(c->layer)) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }

    // One bit for each layer: mask 5 (binary 101) admits layers 0 and 2 and refuses layer 1.
    bool layerIn(int layer) const { return (mask & (1 << layer)) != 0; }

    int mask;
    bool triggers;
    ColliderRec* hit = nullptr;
};

// Receives the wireframe Bullet emits and stores it in `color`, ignoring the colour Bullet passes.
// `out` must be set before anything is drawn.
struct LineCollector : btIDebugDraw {
    std::vector<DebugLine>* out = nullptr;
    Color color;
    void drawLine(const btVector3& a, const btVector3& b, const btVector3&) override {
        out->push_back({toGlm(a), toGlm(b), color});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }
};

// The circle lies in the local YZ plane, so its axis is the local X axis turned by q. It starts at
// angle 0, on local +Y, and the sixteenth segment ends there again.
void drawCircle(std::vector<DebugLine>& out, const glm::vec3& c, const glm::quat& q, float r, Color color) {
    constexpr int kSegments = 16;
    glm::vec3 prev = c + q * glm::vec3(0, r, 0);
    for (int i = 1; i <= kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const glm::vec3 p = c + q * glm::vec3(0, std::cos(a) * r, std::sin(a) * r);
        out.push_back({prev, p, color});
        prev = p;
    }
}

// Inside is kept apart from Miss because callers treat them differently: a miss settles the box,
// while a start inside it hands the object to Bullet.
enum class BoxHit { Miss, Hit, Inside };

// Where the segment from + t (to - from), t in [0, 1], enters the box of half extents `half`
// placed at `x`, by its slabs; the face's outward normal in world axes.
BoxHit rayBox(const btTransform& x, const btVector3& half, const btVector3& from, const btVector3& to, float& t,
              btVector3& normal) {
    // In the box's own frame the faces lie at plus and minus `half` on each axis. The transform
    // maps the segment linearly, so t means the same here as in the world.
    const btTransform inv = x.inverse();
    const btVector3 a = inv * from;
    const btVector3 d = inv * to - a;
    float enter = 0.0f, leave = 1.0f, side = 0.0f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces never crosses them: it misses if it runs
        // outside them, and otherwise this axis sets no limit. This also avoids dividing by zero.
        if (d[i] == 0.0f) {
            if (std::abs(a[i]) > half[i]) return BoxHit::Miss;
            continue;
        }
        // With half 1, a start at -3 and d = 4, near is 0.5 and far is 1, entering by the negative
        // face. From +3 with d = -4 the two come out swapped, so the entry is by the positive
        // face.
        float near = (-half[i] - a[i]) / d[i], far = (half[i] - a[i]) / d[i], s = -1.0f;
        if (near > far) {
            std::swap(near, far);
            s = 1.0f;
        }
        // The latest entry over the axes is where the segment is within all the slabs at once. As
        // `enter` starts at 0, `axis` stays -1 unless a face is crossed after the start.
        if (near > enter) {
            enter = near;
            axis = i;
            side = s;
        }
        leave = std::min(leave, far);
        // Leaving one slab before entering another is a miss. So is a box beyond the segment's
        // end, since `leave` starts at 1: an entry at 1.2 fails here.
        if (enter > leave) return BoxHit::Miss;
    }
    // No face was crossed after the start, so the start is in the box or on its surface. t and
    // normal are written only for Hit.
    if (axis < 0) return BoxHit::Inside;
    btVector3 n(0, 0, 0);
    n[axis] = side;
    normal = x.getBasis() * n;
    t = enter;
    return BoxHit::Hit;
}

// The broadphase's visit of each object the ray's box overlaps, as Bullet's own ray does,
// meeting boxes at their faces: Bullet casts a ray at every convex shape by an iterative
// convex cast, many times the cost for the boxes most colliders are. Other shapes, and a ray
// that starts inside a box, go to Bullet's cast. (The wheels keep Bullet's cast: their
// springs were tuned on its tolerance.)
struct BoxRay : btBroadphaseRayCallback {
    BoxRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from(from), to(to), result(result) {
        fromX.setIdentity();
        fromX.setOrigin(from);
        toX.setIdentity();
        toX.setOrigin(to);
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // The base class's box test multiplies by these reciprocals, so a zero component gets
            // a huge value instead of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The direction is a unit vector, so this is the segment's length, in the same units as
        // the reciprocals above.
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start.
        if (result.m_closestHitFraction == 0.0f) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(obj->getBroadphaseHandle())) return true;
        if (!castAtBoxes(*obj))
            btCollisionWorld::rayTestSingle(fromX, toX, obj, obj->getCollisionShape(), obj->getWorldTransform(), result);
        return true;
    }

    // A box, or a compound of boxes; false leaves the object to Bullet.
    bool castAtBoxes(const btCollisionObject& obj) {
        const btCollisionShape* shape = obj.getCollisionShape();
        const btTransform& x = obj.getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            float t = 1.0f;
            btVector3 n;
            // Bullet keeps a box's half extents reduced by its collision margin; adding it back
            // gives the full outer size.
            const BoxHit hit = rayBox(x, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, to, t, n);
            if (hit == BoxHit::Inside) return false;
            if (hit == BoxHit::Hit) report(obj, nullptr, n, t);
            return true;
        }
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int n = compound->getNumChildShapes();
        // One child of another shape sends the whole compound to Bullet. This is settled before
        // any child is tested, so nothing has been reported when false is returned.
        for (int i = 0; i < n; ++i)
            if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        int best = -1;
        float bestT = 1.0f;
        btVector3 bestN;
        for (int i = 0; i < n; ++i) {
            const auto* box = static_cast<const btBoxShape*>(compound->getChildShape(i));
            float t = 1.0f;
            btVector3 normal;
            const BoxHit hit = rayBox(x * compound->getChildTransform(i), box->getHalfExtentsWithMargin(), from, to, t, normal);
            if (hit == BoxHit::Inside) return false;
            // On equal t the child with the lower index stays.
            if (hit == BoxHit::Hit && (best < 0 || t < bestT)) {
                best = i;
                bestT = t;
                bestN = normal;
            }
        }
        // True with nothing reported means the object is dealt with: the ray missed every child.
        if (best < 0) return true;
        btCollisionWorld::LocalShapeInfo info;
        // The same form Bullet's compound cast uses, with the child index in m_triangleIndex, so
        // the callback reads both routes alike.
        info.m_shapePart = -1;
        info.m_triangleIndex = best;
        report(obj, &info, bestN, bestT);
        return true;
    }

    void report(const btCollisionObject& obj, btCollisionWorld::LocalShapeInfo* info, const btVector3& normal, float t) {
        // The fraction starts at 1 and shrinks with each accepted hit, so a hit no nearer than the
        // current one is dropped.
        if (t >= result.m_closestHitFraction) return;
        btCollisionWorld::LocalRayResult hit(&obj, info, normal, t);
        result.addSingleResult(hit, true);
    }

    btVector3 from, to;
    btTransform fromX, toX;
    btCollisionWorld::RayResultCallback& result;
};

} // namespace

// Returns false on a miss or on unusable input and then leaves `hit` untouched; `hit` may be null
// when only the answer matters.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused too. An infinite maxDistance
    // is allowed and is capped below.
    if (!(len > 1e-12f) || !finite(origin) || !finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f)
        return false;
    // Makes colliders registered or moved since the last step count in this cast.
    Sync();
    const float reach = std::min(maxDistance, kFarAway);
    const glm::vec3 dir = direction / len;
    const glm::vec3 end = origin + dir * reach;
    CastCallback cb(toBt(origin), toBt(end), layerMask, hitTriggers);
    BoxRay ray(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    impl_->broadphase->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, ray);
    const bool found = cb.hasHit() && cb.hit;
    if (recordingCasts()) impl_->casts.push_back({origin, found ? toGlm(cb.m_hitPointWorld) : end, found});
    if (!found) return false;
    if (hit) {
        hit->point = toGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        // The fraction is of the capped reach, not of maxDistance: 0.25 of a reach of 20 m gives 5
        // m.
        hit->distance = cb.m_closestHitFraction * reach;
        hit->collider = cb.hit->collider;
    }
    return true;
}

void PhysicsWorld::DebugLines(std::vector<DebugLine>& out, unsigned flags) {
    Impl& w = *impl_;
    LineCollector lines;
    lines.out = &out;
    // The drawer is a local object, so it has to be detached again before this function returns.
    w.world->setDebugDrawer(&lines);
    if (flags & Physics::DebugBodies) {
        for (auto& b : w.bodies) {
            if (!b->alive || !b->inWorld) continue;
            const bool awake = b->object->isActive();
            lines.color = b->mode == BodyMode::Kinematic ? Color{0.3f, 0.5f, 1.0f, 1.0f}
                          : awake                        ? Color{0.2f, 1.0f, 0.3f, 1.0f}
                                                         : Color{0.1f, 0.5f, 0.15f, 1.0f};
            w.world->debugDrawObject(b->object->getWorldTransform(), b->compound.get(), btVector3(0, 0, 0));
        }
    }
    for (ColliderRec* c : w.lone) {
        if (!c->inWorld) continue;
        // Colliders without a body answer to one of two flags, depending on whether they are
        // triggers.
        const bool wanted = c->trigger ? (flags & Physics::DebugTriggers) : (flags & Physics::DebugStatic);
        if (!wanted) continue;
        lines.color = c->trigger ? Color{1.0f, 0.9f, 0.2f, 1.0f} : Color{0.6f, 0.6f, 0.6f, 1.0f};
        w.world->debugDrawObject(c->object->getWorldTransform(), c->object->getCollisionShape(), btVector3(0, 0, 0));
    }
    if (flags & Physics::DebugWheels) {
        for (auto& b : w.bodies) {
            if (!b->alive || !b->vehicle) continue;
            for (auto& s : b->wheelStates) {
                const btWheelInfo& info = b->vehicle->vehicle->getWheelInfo(s->index);
                const Color c = info.m_raycastInfo.m_isInContact ? Color{0.2f, 1.0f, 1.0f, 1.0f}
                                                                 : Color{1.0f, 0.3f, 0.3f, 1.0f};
                drawCircle(out, s->poseP, s->poseQ, info.m_wheelsRadius, c);
                // The suspension's mount is stored in chassis space; the line runs from it in the
                // world to the wheel's centre.
                const glm::vec3 top = toGlm(b->object->getWorldTransform() * info.m_chassisConnectionPointCS);
                out.push_back({top, s->poseP, c});
            }
        }
    }
    if (flags & Physics::DebugCasts)
        for (const auto& cast : w.lastCasts)
            out.push_back({cast.from, cast.to, cast.hit ? Color{1.0f, 0.2f, 0.2f, 1.0f} : Color{1, 1, 1, 1}});
    w.world->setDebugDrawer(nullptr);
}

} // namespace gb
