// Physics: the static face of the active scene's physics world, and the settings all
// worlds share (layer matrix, gravity, trigger casts, mesh source).
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsImpl.h"

#include <array>

namespace gb {
namespace {

struct Settings {
    std::array<unsigned, Layers::kCount> ignored{};   // bit j of row i: layers i and j do not collide
    // Rises with each real change of the matrix, so a reader can compare numbers instead of rows.
    unsigned version = 0;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool hitTriggers = false;
    bool recordCasts = false;
};

Settings& settings() {
    static Settings s;
    return s;
}

// Held apart from Settings, so Reset leaves the installed source in place.
Physics::MeshSource& meshSource() {
    static Physics::MeshSource source;
    return source;
}

bool validLayer(int l) { return l >= 0 && l < Layers::kCount; }

// Null when there is no World; casts then report no hit.
PhysicsWorld* activeWorld() {
    World* w = World::TryGet();
    return w ? &w->active().system<PhysicsWorld>() : nullptr;
}

bool hitsTriggers(QueryTriggers t) {
    return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && settings().hitTriggers);
}

} // namespace

namespace physics_detail {
bool recordingCasts() { return settings().recordCasts; }
} // namespace physics_detail

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

namespace Physics {

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
             QueryTriggers triggers) {
    PhysicsWorld* w = activeWorld();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hitsTriggers(triggers), nullptr);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggers triggers) {
    // Cleared first, so a miss or an absent world leaves no collider from an earlier cast in
    // `hit`.
    hit = RaycastHit{};
    PhysicsWorld* w = activeWorld();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hitsTriggers(triggers), &hit);
}

bool Linecast(const glm::vec3& a, const glm::vec3& b, int layerMask, QueryTriggers triggers) {
    // The segment's length caps the cast: from (0, 0, 0) to (0, 3, 4) it reaches 5. Equal points
    // give a zero direction, which hits nothing.
    return Raycast(a, b - a, glm::length(b - a), layerMask, triggers);
}

bool Linecast(const glm::vec3& a, const glm::vec3& b, RaycastHit& hit, int layerMask, QueryTriggers triggers) {
    return Raycast(a, b - a, hit, glm::length(b - a), layerMask, triggers);
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
    // A call that changes nothing returns here, before the version is raised.
    if (!validLayer(a) || !validLayer(b) || GetIgnoreLayerCollision(a, b) == ignore) return;
    auto& rows = settings().ignored;
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (ignore) {
        // The matrix is kept symmetric, so a lookup can read either row. Ignoring layers 2 and 5
        // sets bit 5 in row 2 and bit 2 in row 5.
        rows[ua] |= 1u << b;
        rows[ub] |= 1u << a;
    } else {
        rows[ua] &= ~(1u << b);
        rows[ub] &= ~(1u << a);
    }
    ++settings().version;
}

bool GetIgnoreLayerCollision(int a, int b) {
    // A layer out of range is never ignored, so LayersCollide returns true for it.
    if (!validLayer(a) || !validLayer(b)) return false;
    return (settings().ignored[static_cast<size_t>(a)] >> b) & 1u;
}

bool LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }
unsigned MatrixVersion() { return settings().version; }

glm::vec3 gravity() { return settings().gravity; }
void SetGravity(const glm::vec3& g) {
    // A gravity with a NaN or infinite component is dropped and the previous value stays.
    if (physics_detail::finite(g)) settings().gravity = g;
}
bool queriesHitTriggers() { return settings().hitTriggers; }
void SetQueriesHitTriggers(bool hit) { settings().hitTriggers = hit; }

void SetMeshSource(MeshSource source) { meshSource() = std::move(source); }

bool ReadMesh(const GameObject& obj, MeshGeometry& out) {
    out = MeshGeometry{};
    // The source is tested before it is called, as an empty std::function would throw. A mesh
    // without vertices counts as a failure, so callers may read the first vertex after a true
    // result.
    return meshSource() && meshSource()(obj, out) && !out.vertices.empty();
}

void GetDebugLines(std::vector<DebugLine>& out, unsigned flags) {
    out.clear();
    if (PhysicsWorld* w = activeWorld()) w->DebugLines(out, flags);
}

void SetRecordCasts(bool record) { settings().recordCasts = record; }

void Reset() {
    const unsigned version = settings().version;
    settings() = Settings{};
    // The count goes on across a reset: 5 becomes 6, not 0. Starting over could repeat a number
    // that a reader already holds and hide the change from it.
    settings().version = version + 1;
}

} // namespace Physics
} // namespace gb
