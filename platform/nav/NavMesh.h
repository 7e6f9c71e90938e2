#pragma once
// NavMesh: the navigation mesh of a scene, built with Recast and searched with Detour.
//
// It is built on first need from the scene's walkable geometry: every active static
// collider (one without a body) that is not a trigger. Where a surface is walkable follows
// from the agent settings (slope, climb, clearance). Scenes that change their static
// geometry call MarkDirty; the next query rebuilds.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace gb {

class Scene;

struct NavGeometry {
    std::vector<glm::vec3> vertices;   // world space
    std::vector<int> indices;          // three per triangle, counter-clockwise seen from above

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // A box of half extents `half` placed by `localToWorld`.
    void AddBox(const glm::mat4& localToWorld, const glm::vec3& half);
    bool empty() const { return indices.empty(); }
};

struct NavBuildSettings {
    float cellSize = 0.3f;        // metres, horizontal voxel
    float cellHeight = 0.2f;      // metres, vertical voxel
    float agentHeight = 2.0f;     // metres of clearance
    float agentRadius = 0.5f;     // metres kept from walls
    float agentMaxClimb = 0.45f;  // metres, step height
    float agentMaxSlope = 45.0f;  // degrees
    int tileSize = 64;            // cells per tile side
};

namespace NavMesh {

// Where the geometry comes from; the default reads the scene's static colliders.
using GeometrySource = std::function<void(Scene&, NavGeometry&)>;
GeometrySource DefaultGeometrySource();
void SetGeometrySource(GeometrySource source);
NavBuildSettings& Settings();
void Reset();   // default source and settings; built meshes stay with their scenes

void MarkDirty(Scene& scene);
// Builds now if needed; false when the scene has no walkable geometry.
bool Build(Scene& scene);
int TileCount(Scene& scene);

// The nearest mesh point within `maxDistance` (horizontal and vertical) of `point`.
bool SamplePosition(Scene& scene, const glm::vec3& point, float maxDistance, glm::vec3& hit);
// Corners of the straight path from `from` to `to` (or to the reachable point nearest it),
// `from`'s mesh point first; false when either end is off the mesh.
bool CalculatePath(Scene& scene, const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
// Slides from `from` toward `to` on the mesh surface, stopping at its edges; `result` is
// the mesh point reached, at the surface's height.
bool MoveAlongSurface(Scene& scene, const glm::vec3& from, const glm::vec3& to, glm::vec3& result);

} // namespace NavMesh
} // namespace gb
