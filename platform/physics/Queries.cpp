// Casts against the world and its debug lines.
#include "platform/physics/PhysicsImpl.h"

#include "platform/core/GameObject.h"

#include <cmath>

namespace gb {

using namespace physics_detail;

namespace {

// Keeps the ray's end point finite: an infinite maxDistance is cut to this length, and so is a
// finite one beyond it.
constexpr float kFarAway = 100000.0f;   // an unlimited cast, m

// Picks the nearest accepted collider in two stages. needsCollision drops whole objects before
// their shapes are tested; addSingleResult checks the layer of the child that was struck, which is
// known only once the shape has been hit.
struct CastCallback : btCollisionWorld::ClosestRayResultCallback {
    CastCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjRec* r = recOf(obj);
        if (!r || !r->alive) return false;
        if (!triggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        // A body passes whatever its own layer, because its child colliders may sit on other
        // layers; addSingleResult then judges the child. A lone collider is settled here.
        return r->isBody || layerIn(r->layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        ObjRec* r = recOf(result.m_collisionObject);
        ColliderRec* c = nullptr;
        if (r->isBody) {
            const auto& children = static_cast<BodyRec*>(r)->children;
            // For a compound shape Bullet reports the child's index in m_triangleIndex, so
            // `children` must keep the order of the compound's child shapes. The range check turns
            // an unexpected index into a rejected hit.
            const int i = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
            if (i >= 0 && i < static_cast<int>(children.size())) c = children[static_cast<size_t>(i)];
        } else {
            c = static_cast<ColliderRec*>(r);
        }
        // Returning the current fraction unchanged rejects the hit without shortening the ray, so
        // a collider behind the rejected one can still be found.
        if (!c || !c->alive || !layerIn(c->layer)) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }

    // The layer must be a valid bit position of an int. With mask 5 (binary 101), layers 0 and 2
    // pass, while layer 1 gives 5 & 2 = 0 and fails.
    bool layerIn(int layer) const { return (mask & (1 << layer)) != 0; }

    int mask;
    bool triggers;
    ColliderRec* hit = nullptr;
};

// Ignores the colour Bullet passes and uses `color`, which the caller sets before drawing each
// object. `out` must be set before the first line is drawn.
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

// The circle lies in the local YZ plane, because X is the wheel's axle. Step 4 of 16 is a quarter
// turn, at (0, 0, r) before rotation, and step 16 closes the loop.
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

} // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
    const float len = glm::length(direction);
    // The negated comparison also rejects a NaN length. maxDistance needs its own NaN test, since
    // std::min below would let NaN through; infinity is accepted.
    if (!(len > 1e-12f) || !finite(origin) || !finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f)
        return false;
    // Without this the ray would miss colliders registered, and Transforms moved, since the last
    // step.
    Sync();
    const float reach = std::min(maxDistance, kFarAway);
    const glm::vec3 dir = direction / len;
    const glm::vec3 end = origin + dir * reach;
    CastCallback cb(toBt(origin), toBt(end), layerMask, hitTriggers);
    impl_->world->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    const bool found = cb.hasHit() && cb.hit;
    // Misses are recorded too, drawn to the full reach. This must come before the early return.
    if (recordingCasts()) impl_->casts.push_back({origin, found ? toGlm(cb.m_hitPointWorld) : end, found});
    if (!found) return false;
    if (hit) {
        hit->point = toGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
        // The fraction is of the ray's whole length, and dir has unit length: a hit at 0.25 of a
        // 50 m reach is 12.5 m away. On a miss the caller's struct is left untouched.
        hit->distance = cb.m_closestHitFraction * reach;
        hit->collider = cb.hit->collider;
    }
    return true;
}

// Draws the state as it stands, without calling Sync. The collector lives on the stack, so the
// drawer is cleared at the end; otherwise the world would keep a dangling pointer.
void PhysicsWorld::DebugLines(std::vector<DebugLine>& out, unsigned flags) {
    Impl& w = *impl_;
    LineCollector lines;
    lines.out = &out;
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
                // The connection point is in chassis space, so the body's transform takes it to
                // the world. The line then runs from the suspension's mount to the wheel's centre.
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
