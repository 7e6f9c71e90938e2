#pragma once
// Physics: queries and settings of the active scene's physics world.
//
// Index: RaycastHit · casts · layer collision matrix · world settings · mesh source · debug lines
#include "platform/core/Color.h"
#include "platform/core/Layers.h"

#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace gb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;             // from the cast's origin, m
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;
};

enum class QueryTriggers { UseGlobal, Ignore, Collide };

// A mesh's triangles in its object's local space, for fitted boxes and mesh colliders.
struct MeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<unsigned> indices;
};

struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    Color color;
};

namespace Physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kAllLayers = ~0;
constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);   // everything but "Ignore Raycast"

// Casts ------------------------------------------------------------------------------
// The nearest collider on a layer in `layerMask` along the ray; a zero direction hits nothing.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
// Anything between a and b.
bool Linecast(const glm::vec3& a, const glm::vec3& b, int layerMask = kDefaultRaycastLayers,
              QueryTriggers triggers = QueryTriggers::UseGlobal);
bool Linecast(const glm::vec3& a, const glm::vec3& b, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
              QueryTriggers triggers = QueryTriggers::UseGlobal);

// Layer collision matrix (all layers collide at start) -------------------------------
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
bool LayersCollide(int layerA, int layerB);
unsigned MatrixVersion();

// World settings -----------------------------------------------------------------------
glm::vec3 gravity();                                   // m/s², default (0, −9.81, 0)
void SetGravity(const glm::vec3& g);
bool queriesHitTriggers();                             // casts with UseGlobal; default false
void SetQueriesHitTriggers(bool hit);

// Mesh source: how colliders read an object's mesh; installed by the renderer.
using MeshSource = std::function<bool(const GameObject&, MeshGeometry&)>;
void SetMeshSource(MeshSource source);
bool ReadMesh(const GameObject& obj, MeshGeometry& out);

// Debug lines of the active scene, for the developer overlay.
enum DebugFlags : unsigned {
    DebugBodies = 1, DebugStatic = 2, DebugTriggers = 4, DebugWheels = 8, DebugCasts = 16, DebugAll = 31
};
void GetDebugLines(std::vector<DebugLine>& out, unsigned flags = DebugAll);
void SetRecordCasts(bool record);                      // keep the casts of the last frame for the lines

// Back to process-start values.
void Reset();

} // namespace Physics
} // namespace gb
