/*
 * Finds points, paths and slides on a scene's navigation mesh, which is built lazily and kept per
 * scene. Public queries go through meshOf, which rebuilds a dirty mesh before handing it out and
 * gives null when there is none. A build collects triangles from the geometry source, bakes them
 * into tiles and opens a Detour query over the result. Queries first snap their input points to a
 * polygon, then let Detour work on polygons, and finally replace heights with those of the source
 * geometry. The source and the build settings are shared by all scenes, while the dirty flag and
 * mesh belong to one.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshBuild.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace gb {
namespace {

// Sizes both the polygon corridor and the corner buffer in CalculatePath. A corridor cut off here
// does not end in the goal polygon, so it is handled as a partial path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxNodes = 4096;
// Half extents: the snap box is 4 wide and deep and 8 tall, centred on the point.
const float kSearchHalfExtents[3] = {2.0f, 4.0f, 2.0f};

NavMesh::GeometrySource& source() {
    static NavMesh::GeometrySource s = NavMesh::DefaultGeometrySource();
    return s;
}

NavBuildSettings& settings() {
    static NavBuildSettings s;
    return s;
}

// Detour allocates queries through its own allocator, so they must go back through its free
// function, not delete.
struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
using DtQuery = std::unique_ptr<dtNavMeshQuery, FreeQuery>;

// A scene's mesh: built on first need, dropped by MarkDirty.
class NavMeshSystem final : public SceneSystem {
public:
    explicit NavMeshSystem(Scene& scene) : scene_(scene) {}

    // The flag is cleared before building, so a failed build is not repeated on each query; it
    // stays failed until markDirty.
    bool ready() {
        if (!dirty_) return static_cast<bool>(query_);
        dirty_ = false;
        build();
        return static_cast<bool>(query_);
    }
    void markDirty() { dirty_ = true; }
    int tiles() const { return built_.tiles(); }
    const dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // The height of the source geometry under p nearest below the mesh's.
    float surfaceHeight(const glm::vec3& p) const { return built_.surfaceHeight(p); }

private:
    void build() {
        // The old query points into the mesh held by built_, so it goes before that mesh is
        // rebuilt. An early return below then leaves query_ null, which ready() reports as false.
        query_.reset();
        NavGeometry geometry;
        if (source()) source()(scene_, geometry);
        if (!built_.Build(std::move(geometry), settings(), scene_.name)) return;
        DtQuery query(dtAllocNavMeshQuery());
        if (!query || dtStatusFailed(query->init(built_.mesh(), kMaxNodes))) return;
        filter_.setIncludeFlags(kNavWalkFlag);
        filter_.setExcludeFlags(0);
        query_ = std::move(query);
    }

    Scene& scene_;
    NavMeshBuild built_;
    // Declared after built_ so that it is destroyed first, while the mesh it refers to still
    // exists.
    DtQuery query_;
    dtQueryFilter filter_;
    bool dirty_ = true;
};

NavMeshSystem* meshOf(Scene& scene) {
    NavMeshSystem& s = scene.system<NavMeshSystem>();
    return s.ready() ? &s : nullptr;
}

bool nearest(const NavMeshSystem& s, const glm::vec3& p, const float* half, dtPolyRef& ref, glm::vec3& at) {
    float out[3];
    ref = 0;
    // Detour reports success even when the box holds no polygon; only a zero ref tells that case
    // apart.
    if (dtStatusFailed(s.query().findNearestPoly(&p.x, half, &s.filter(), &ref, out)) || !ref) return false;
    at = {out[0], out[1], out[2]};
    return true;
}

glm::vec3 onSurface(const NavMeshSystem& s, glm::vec3 p) {
    p.y = s.surfaceHeight(p);
    return p;
}

} // namespace

// One non-finite coordinate drops the whole triangle. Vertices are not shared: the second triangle
// added to an empty geometry gets indices 3, 4, 5.
void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    for (const glm::vec3* v : {&a, &b, &c}) {
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z)) return;
    }
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddBox(const glm::mat4& localToWorld, const glm::vec3& half) {
    // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 (binary 101) is +x,
    // -y, +z.
    const auto corner = [&](int i) {
        const glm::vec3 l((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        return glm::vec3(localToWorld * glm::vec4(l, 1.0f));
    };
    const glm::vec3 centre(localToWorld * glm::vec4(0, 0, 0, 1));
    // Faces by corner bits; each quad's winding is set so its normal points away from the centre.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        glm::vec3 q[4] = {corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3])};
        const glm::vec3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        // Swapping q[1] and q[3] reverses the loop but keeps the 0-2 diagonal that both triangles
        // share. Testing in world space also covers mirrored transforms.
        if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), mid - centre) < 0.0f) std::swap(q[1], q[3]);
        AddTriangle(q[0], q[1], q[2]);
        AddTriangle(q[0], q[2], q[3]);
    }
}

namespace NavMesh {

void SetGeometrySource(GeometrySource s) { source() = std::move(s); }

// Changes made through this reference reach a mesh that is already built only after MarkDirty.
NavBuildSettings& Settings() { return settings(); }

void Reset() {
    source() = DefaultGeometrySource();
    settings() = NavBuildSettings{};
}

void MarkDirty(Scene& scene) { scene.system<NavMeshSystem>().markDirty(); }

bool Build(Scene& scene) { return meshOf(scene) != nullptr; }

int TileCount(Scene& scene) {
    NavMeshSystem* s = meshOf(scene);
    return s ? s->tiles() : 0;
}

bool SamplePosition(Scene& scene, const glm::vec3& point, float maxDistance, glm::vec3& hit) {
    const NavMeshSystem* s = meshOf(scene);
    if (!s) return false;
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    if (!nearest(*s, point, half, ref, hit)) return false;
    hit = onSurface(*s, hit);
    // The search volume is a box, so its corners lie beyond the radius: with maxDistance 1, an
    // offset of (0.9, 0, 0.9) is about 1.27 away and is refused. `hit` has been overwritten by
    // then.
    return glm::distance(hit, point) <= maxDistance;
}

bool CalculatePath(Scene& scene, const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
    corners.clear();
    const NavMeshSystem* s = meshOf(scene);
    if (!s) return false;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!nearest(*s, from, kSearchHalfExtents, startRef, start) || !nearest(*s, to, kSearchHalfExtents, endRef, end))
        return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(s->query().findPath(startRef, endRef, &start.x, &end.x, &s->filter(), polys, &count,
                                           kMaxPathPolys)) ||
        count == 0)
        return false;
    // A partial path ends at the reachable point nearest the goal.
    if (polys[count - 1] != endRef) {
        float closest[3];
        if (dtStatusSucceed(s->query().closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr)))
            end = {closest[0], closest[1], closest[2]};
    }
    float straight[kMaxPathPolys * 3];
    int n = 0;
    if (dtStatusFailed(s->query().findStraightPath(&start.x, &end.x, polys, count, straight, nullptr, nullptr, &n,
                                                   kMaxPathPolys)))
        return false;
    for (int i = 0; i < n; ++i) corners.push_back(onSurface(*s, {straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]}));
    return !corners.empty();
}

bool MoveAlongSurface(Scene& scene, const glm::vec3& from, const glm::vec3& to, glm::vec3& result) {
    const NavMeshSystem* s = meshOf(scene);
    if (!s) return false;
    dtPolyRef ref = 0;
    glm::vec3 start;
    if (!nearest(*s, from, kSearchHalfExtents, ref, start)) return false;
    float out[3];
    dtPolyRef visited[16];
    int nvisited = 0;
    if (dtStatusFailed(s->query().moveAlongSurface(ref, &start.x, &to.x, &s->filter(), out, visited, &nvisited, 16)) ||
        nvisited == 0)
        return false;
    // moveAlongSurface does not fit its result to the surface height, so the last visited polygon
    // supplies it; out[1] stays as the fallback.
    float h = out[1];
    s->query().getPolyHeight(visited[nvisited - 1], out, &h);
    result = onSurface(*s, {out[0], h, out[2]});
    return true;
}

} // namespace NavMesh
} // namespace gb
