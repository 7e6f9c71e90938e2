#include "platform/nav/NavMesh.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace gb {
namespace {

// Whether every edge is shared by exactly two triangles, with vertices welded by position
// (meshes split them for normals and uvs).
bool isClosed(const std::vector<glm::vec3>& w, const std::vector<unsigned>& idx) {
    std::map<std::array<long, 3>, int> ids;
    std::vector<int> id(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        const std::array<long, 3> key = {std::lround(w[i].x * 1e4f), std::lround(w[i].y * 1e4f), std::lround(w[i].z * 1e4f)};
        id[i] = ids.emplace(key, static_cast<int>(ids.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const int a = id[idx[i + static_cast<size_t>(k)]], b = id[idx[i + static_cast<size_t>((k + 1) % 3)]];
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    return !edges.empty() && std::all_of(edges.begin(), edges.end(), [](const auto& e) { return e.second == 2; });
}

// Triangles of a mesh collider, wound so their outsides face out: a closed mesh by its
// signed volume, an open one (ground) so that most of its area faces up.
void addMesh(NavGeometry& g, const glm::mat4& m, const std::vector<glm::vec3>& verts, const std::vector<unsigned>& idx) {
    std::vector<glm::vec3> w;
    w.reserve(verts.size());
    for (const glm::vec3& v : verts) w.emplace_back(m * glm::vec4(v, 1.0f));
    if (std::any_of(idx.begin(), idx.end(), [&](unsigned i) { return i >= w.size(); })) return;
    double volume = 0.0, up = 0.0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec3 a = w[idx[i]] - w[0], b = w[idx[i + 1]] - w[0], c = w[idx[i + 2]] - w[0];
        volume += glm::dot(a, glm::cross(b, c));
        up += glm::cross(b - a, c - a).y;
    }
    const bool flip = isClosed(w, idx) ? volume < 0.0 : up < 0.0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec3 &a = w[idx[i]], &b = w[idx[i + 1]], &c = w[idx[i + 2]];
        if (flip) g.AddTriangle(a, c, b);
        else g.AddTriangle(a, b, c);
    }
}

// Spheres and capsules go in as their boxes: they are obstacles here, not floors, and
// the mesh keeps the agent's radius from them anyway.
glm::vec3 capsuleSize(const ShapeDesc& s) {
    glm::vec3 size(s.radius * 2.0f);
    size[std::clamp(s.direction, 0, 2)] = std::max(s.height, s.radius * 2.0f);
    return size;
}

void addCollider(NavGeometry& g, const Collider& c) {
    const ShapeDesc s = c.shape();
    const glm::mat4 m = glm::translate(c.transform()->localToWorld(), s.center);
    switch (s.kind) {
    case ShapeDesc::Kind::Box: g.AddBox(m, s.size * 0.5f); break;
    case ShapeDesc::Kind::Sphere: g.AddBox(m, glm::vec3(s.radius)); break;
    case ShapeDesc::Kind::Capsule: g.AddBox(m, capsuleSize(s) * 0.5f); break;
    case ShapeDesc::Kind::Mesh:
        if (s.vertices && s.indices) addMesh(g, m, *s.vertices, *s.indices);
        break;
    case ShapeDesc::Kind::None: break;
    }
}

} // namespace

NavMesh::GeometrySource NavMesh::DefaultGeometrySource() {
    return [](Scene& scene, NavGeometry& g) {
        scene.ForEachObject([&](GameObject* obj) {
            for (Collider* c : obj->GetComponents<Collider>())
                if (c->enabled() && !c->isTrigger && !c->attachedRigidbody()) addCollider(g, *c);
        }, false);
    };
}

} // namespace gb
