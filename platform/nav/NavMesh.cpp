/*
 * Turns a scene's walkable triangles into a tiled Detour mesh and answers position, path and
 * movement queries on it. The queries go through meshOf, which builds first if the scene is dirty:
 * the geometry source fills a NavGeometry, makeTiling lays a grid over it, and buildTile runs
 * Recast for each tile that has triangles. The source triangles are kept after the build, because
 * results are moved from the voxel-rounded mesh back onto them. The geometry source and settings
 * are shared by all scenes; mesh, query and tiling belong to one scene.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace gb {
namespace {

// Set on walkable polygons in buildTile and required by the query filter in build; the two must
// agree or no polygon is found.
constexpr unsigned short kWalkFlag = 1;
// Bounds the stack buffers of CalculatePath. A longer route is cut off here and handled as a
// partial path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxNodes = 4096;
constexpr int kMaxTileBits = 14;   // of the 22 a 32-bit poly ref shares between tiles and polys
// Metres searched to each side of a path or move endpoint: 2 horizontally, 4 vertically.
const float kSearchHalfExtents[3] = {2.0f, 4.0f, 2.0f};

// A function-local static, so it is constructed on first use, whatever the initialisation order of
// other files.
NavMesh::GeometrySource& source() {
    static NavMesh::GeometrySource s = NavMesh::DefaultGeometrySource();
    return s;
}

NavBuildSettings& settings() {
    static NavBuildSettings s;
    return s;
}

// Binds each library's own free function into the pointer type, so the early returns in buildTile
// and build release what was allocated.
template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using DtMesh = std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>>;
using DtQuery = std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>>;

// The grid shared by build, buildTile and surfaceHeight. Sizes in cfg are mostly in cells, while
// origin, top, bottom and tileWorld are in world units; origin is the minimum corner of tile (0,
// 0).
struct Tiling {
    rcConfig cfg{};
    float origin[3] = {0, 0, 0};
    float top = 0.0f, bottom = 0.0f;
    int tilesX = 0, tilesZ = 0;
    float tileWorld = 0.0f;
};

// Compares the upward part of the unit normal with the cosine of the slope limit: at 45 degrees
// minUp is about 0.707. Winding matters, since a triangle facing down has a negative n.y and is
// not walkable. A zero-area triangle has no normal and is not walkable either.
unsigned char areaOf(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float minUp) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    return len > 0.0f && n.y / len > minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

// The geometry's bounds and a tile grid over them, with Recast's voxel settings.
Tiling makeTiling(const NavGeometry& g, const NavBuildSettings& s) {
    // Starts inverted so that the first vertex sets both bounds; build returns before this point
    // when the geometry is empty.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& v : g.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    Tiling t;
    rcConfig& c = t.cfg;
    c.cs = std::max(s.cellSize, 0.05f);
    c.ch = std::max(s.cellHeight, 0.05f);
    c.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
    // Clearance and radius round up and climb rounds down, so rounding to voxels errs on the
    // strict side. The defaults give 10 voxels of height, 2 of climb and 2 cells of radius.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.tileSize = std::max(s.tileSize, 16);
    // Extra cells around the tile let erosion and region building see the neighbouring geometry;
    // otherwise tile seams would be treated like walls. With a radius of 2 the border is 5, and a
    // 64-cell tile is rasterised as 74 by 74.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.height = c.tileSize + c.borderSize * 2;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    // Coarser tiles rather than more than a poly ref can name.
    t.tileWorld = static_cast<float>(c.tileSize) * c.cs;
    while (true) {
        t.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / t.tileWorld)));
        t.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / t.tileWorld)));
        // For example, 200 by 100 tiles make 20000, over the limit of 16384; one doubling gives
        // 100 by 50.
        if (t.tilesX * t.tilesZ <= (1 << kMaxTileBits)) break;
        t.tileWorld *= 2.0f;
        // Cell size grows with the tile, so tileSize cells still span exactly one tile.
        c.cs *= 2.0f;
    }
    t.origin[0] = lo.x;
    t.origin[1] = lo.y;
    t.origin[2] = lo.z;
    // The margins give even a perfectly flat scene some vertical range and leave headroom above
    // its highest point.
    t.bottom = lo.y - 1.0f;
    t.top = hi.y + s.agentHeight + 1.0f;
    return t;
}

// One tile's Recast pipeline: rasterise, filter, regions, contours, polygons, Detour data.
bool buildTile(const Tiling& t, const NavGeometry& g, const std::vector<int>& tris,
               const std::vector<unsigned char>& areas, int tx, int tz, const NavBuildSettings& s, dtNavMesh& mesh) {
    rcContext ctx(false);
    // A copy, because the bounds differ for each tile.
    rcConfig c = t.cfg;
    const float pad = static_cast<float>(c.borderSize) * c.cs;
    // The bounds include the border on both sides. With the defaults, tile 0 runs from 1.5 m
    // before the origin to 20.7 m after it: 22.2 m, which is 74 cells of 0.3 m.
    c.bmin[0] = t.origin[0] + static_cast<float>(tx) * t.tileWorld - pad;
    c.bmin[1] = t.bottom;
    c.bmin[2] = t.origin[2] + static_cast<float>(tz) * t.tileWorld - pad;
    c.bmax[0] = t.origin[0] + static_cast<float>(tx + 1) * t.tileWorld + pad;
    c.bmax[1] = t.top;
    c.bmax[2] = t.origin[2] + static_cast<float>(tz + 1) * t.tileWorld + pad;

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
    std::vector<int> idx;
    std::vector<unsigned char> triAreas;
    for (int tri : tris) {
        // Only this tile's triangles are listed, but their indices still refer to the full vertex
        // array passed below.
        for (int k = 0; k < 3; ++k) idx.push_back(g.indices[static_cast<size_t>(tri) * 3 + static_cast<size_t>(k)]);
        triAreas.push_back(areas[static_cast<size_t>(tri)]);
    }
    if (!rcRasterizeTriangles(&ctx, &g.vertices[0].x, static_cast<int>(g.vertices.size()), idx.data(),
                              triAreas.data(), static_cast<int>(triAreas.size()), *solid, c.walkableClimb))
        return false;
    // The order matters: this filter can make low obstacles walkable again, so the ledge and
    // headroom filters must run after it to have the last word.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return false;
    // The compact form now holds all that later steps need, so the larger heightfield is released
    // early.
    solid.reset();
    // Shrinks the walkable area by the agent's radius, so that a path for the agent's centre keeps
    // its body off walls. It must come before regions are formed.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return false;
    // rcBuildRegions reads this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return false;
    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) return false;
    if (cset->nconts == 0) return true;   // nothing walkable here
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh)) return false;
    DetailMesh dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh))
        return false;
    if (pmesh->npolys == 0) return true;
    // A polygon with no flags would be rejected by the query filter.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the voxel counts in the Recast config.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    // Detour's second tile axis is world z.
    p.tileY = tz;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return false;
    // With DT_TILE_FREE_DATA the mesh owns the data once addTile succeeds; on failure ownership
    // stays here, hence the dtFree.
    if (dtStatusFailed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    return true;
}

// The smallest number of bits that can number n items: 1 gives 0, 5 gives 3, 8 gives 3.
int bitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

// A scene's mesh: built on first need, dropped by MarkDirty.
class NavMeshSystem final : public SceneSystem {
public:
    explicit NavMeshSystem(Scene& scene) : scene_(scene) {}

    // Clears the flag before building, so a scene that yields no mesh is not rebuilt on each
    // query; it stays not ready until markDirty is called again.
    bool ready() {
        if (!dirty_) return static_cast<bool>(query_);
        dirty_ = false;
        build();
        return static_cast<bool>(query_);
    }
    void markDirty() { dirty_ = true; }
    int tiles() const { return tiles_; }
    // Valid only after ready() has returned true, since query_ is null otherwise.
    const dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // The height of the source geometry under p nearest below the mesh's: the mesh rounds
    // heights up to whole voxels, and agents should stand on the real surface.
    float surfaceHeight(const glm::vec3& p) const {
        const int tx = static_cast<int>(std::floor((p.x - tiling_.origin[0]) / tiling_.tileWorld));
        const int tz = static_cast<int>(std::floor((p.z - tiling_.origin[2]) / tiling_.tileWorld));
        // Outside the grid there are no triangles to look up, so the mesh height stands.
        if (tx < 0 || tz < 0 || tx >= tiling_.tilesX || tz >= tiling_.tilesZ) return p.y;
        // One and a half voxels plus a small slack: 0.35 m with the default cell height of 0.2.
        const float below = tiling_.cfg.ch * 1.5f + 0.05f;
        float best = p.y, bestGap = INFINITY;
        for (int tri : perTile_[static_cast<size_t>(tz * tiling_.tilesX + tx)]) {
            if (areas_[static_cast<size_t>(tri)] != RC_WALKABLE_AREA) continue;
            const glm::vec3& a = geometry_.vertices[static_cast<size_t>(geometry_.indices[static_cast<size_t>(tri) * 3])];
            const glm::vec3& b = geometry_.vertices[static_cast<size_t>(geometry_.indices[static_cast<size_t>(tri) * 3 + 1])];
            const glm::vec3& c = geometry_.vertices[static_cast<size_t>(geometry_.indices[static_cast<size_t>(tri) * 3 + 2])];
            float h = 0.0f;
            if (!heightOn(a, b, c, p, h)) continue;
            const float gap = p.y - h;
            // The smallest gap wins, which picks the highest surface inside the window. With p.y
            // at 1.3 and floors at 1.1 and 0, the gaps are 0.2 and 1.3, so 1.1 is chosen and the
            // lower floor is ignored. If nothing fits, p.y is returned.
            if (gap >= -0.05f && gap <= below && gap < bestGap) {
                best = h;
                bestGap = gap;
            }
        }
        return best;
    }

private:
    // The triangle's height at p's x and z, when p lies over it.
    static bool heightOn(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& p, float& h) {
        // Works in the x-z plane, so the .y of these vectors holds z. For a (0,0,0), b (2,1,0), c
        // (0,0,2) and p at x 1, z 0.5, den is 4, u is 0.5 and v is 0.25, giving a height of 0.5.
        const glm::vec2 v0(b.x - a.x, b.z - a.z), v1(c.x - a.x, c.z - a.z), v2(p.x - a.x, p.z - a.z);
        const float den = v0.x * v1.y - v1.x * v0.y;
        // A triangle seen edge-on from above, such as a wall, has no single height at a point.
        if (std::abs(den) < 1e-9f) return false;
        const float u = (v2.x * v1.y - v1.x * v2.y) / den, v = (v0.x * v2.y - v2.x * v0.y) / den;
        // A slight tolerance, so a point on an edge shared by two triangles is not missed by both.
        constexpr float kEdge = -1e-4f;
        if (u < kEdge || v < kEdge || u + v > 1.0f - kEdge) return false;
        h = a.y + u * (b.y - a.y) + v * (c.y - a.y);
        return true;
    }

    // Works on local mesh and query objects and stores them only at the end, so any early return
    // leaves query_ null and the scene not ready.
    void build() {
        mesh_.reset();
        query_.reset();
        tiles_ = 0;
        geometry_ = NavGeometry{};
        if (source()) source()(scene_, geometry_);
        if (geometry_.empty()) return;
        const NavGeometry& g = geometry_;
        // Copied once so that all tiles of this build use the same values.
        const NavBuildSettings s = settings();
        tiling_ = makeTiling(g, s);
        const Tiling& t = tiling_;
        const float minUp = std::cos(glm::radians(t.cfg.walkableSlopeAngle));
        const size_t triCount = g.indices.size() / 3;
        areas_.assign(triCount, RC_NULL_AREA);
        perTile_.assign(static_cast<size_t>(t.tilesX * t.tilesZ), {});
        const float pad = static_cast<float>(t.cfg.borderSize) * t.cfg.cs;
        for (size_t i = 0; i < triCount; ++i) {
            const glm::vec3& a = g.vertices[static_cast<size_t>(g.indices[i * 3])];
            const glm::vec3& b = g.vertices[static_cast<size_t>(g.indices[i * 3 + 1])];
            const glm::vec3& c = g.vertices[static_cast<size_t>(g.indices[i * 3 + 2])];
            areas_[i] = areaOf(a, b, c, minUp);
            // Widened by the same border that buildTile rasterises, so a triangle near a seam is
            // listed in both tiles. With 19.2 m tiles and a 1.5 m border, one spanning x 18 to 19
            // from the origin becomes 16.5 to 20.5 and lands in tiles 0 and 1.
            const glm::vec3 lo = glm::min(a, glm::min(b, c)) - pad, hi = glm::max(a, glm::max(b, c)) + pad;
            const auto cell = [&](float v, float o, int n) {
                // Clamping keeps the widened bounds of triangles at the rim inside the grid.
                return std::clamp(static_cast<int>(std::floor((v - o) / t.tileWorld)), 0, n - 1);
            };
            for (int z = cell(lo.z, t.origin[2], t.tilesZ); z <= cell(hi.z, t.origin[2], t.tilesZ); ++z)
                for (int x = cell(lo.x, t.origin[0], t.tilesX); x <= cell(hi.x, t.origin[0], t.tilesX); ++x)
                    perTile_[static_cast<size_t>(z * t.tilesX + x)].push_back(static_cast<int>(i));
        }
        DtMesh mesh(dtAllocNavMesh());
        dtNavMeshParams params{};
        // Origin and tile size must match the bounds used in buildTile, because Detour finds a
        // tile from a position through them.
        rcVcopy(params.orig, t.origin);
        params.tileWidth = params.tileHeight = t.tileWorld;
        const int tileBits = std::min(bitsFor(t.tilesX * t.tilesZ), kMaxTileBits);
        params.maxTiles = 1 << tileBits;
        // Tiles and polygons share 22 bits, so more tiles mean fewer polygons in each: 5 tiles
        // take 3 bits, giving room for 8 tiles and 2^19 polygons per tile.
        params.maxPolys = 1 << (22 - tileBits);
        if (!mesh || dtStatusFailed(mesh->init(&params))) return;
        for (int z = 0; z < t.tilesZ; ++z)
            for (int x = 0; x < t.tilesX; ++x) {
                const auto& tris = perTile_[static_cast<size_t>(z * t.tilesX + x)];
                if (tris.empty()) continue;
                if (!buildTile(t, g, tris, areas_, x, z, s, *mesh)) {
                    // A failed tile leaves a hole in the mesh; the remaining tiles are still built
                    // and usable.
                    Log::WarnOnce("navigation: a tile of scene '" + scene_.name + "' did not build");
                    continue;
                }
                ++tiles_;
            }
        DtQuery query(dtAllocNavMeshQuery());
        if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes))) return;
        filter_.setIncludeFlags(kWalkFlag);
        filter_.setExcludeFlags(0);
        // The query holds a raw pointer to the mesh; moving the unique_ptr keeps that address
        // valid.
        mesh_ = std::move(mesh);
        query_ = std::move(query);
    }

    Scene& scene_;
    DtMesh mesh_;
    // Declared after mesh_, so it is destroyed before the mesh it points to.
    DtQuery query_;
    dtQueryFilter filter_;
    bool dirty_ = true;
    int tiles_ = 0;
    // Kept with areas_ and perTile_ after the build, because surfaceHeight reads all three.
    NavGeometry geometry_;
    Tiling tiling_;
    std::vector<unsigned char> areas_;
    std::vector<std::vector<int>> perTile_;   // triangles touching each tile, with its border
};

// May run a whole build inside the call. Returns null when the scene has no usable mesh.
NavMeshSystem* meshOf(Scene& scene) {
    NavMeshSystem& s = scene.system<NavMeshSystem>();
    return s.ready() ? &s : nullptr;
}

bool nearest(const NavMeshSystem& s, const glm::vec3& p, const float* half, dtPolyRef& ref, glm::vec3& at) {
    float out[3];
    ref = 0;
    // Detour can report success with a zero ref when the search box holds no polygon, so both are
    // checked. On failure the output point is left unchanged.
    if (dtStatusFailed(s.query().findNearestPoly(&p.x, half, &s.filter(), &ref, out)) || !ref) return false;
    at = {out[0], out[1], out[2]};
    return true;
}

glm::vec3 onSurface(const NavMeshSystem& s, glm::vec3 p) {
    p.y = s.surfaceHeight(p);
    return p;
}

} // namespace

// Drops the whole triangle if any coordinate is not finite, as one such value would spoil the
// bounds and the tile counts. Each triangle gets its own three vertices; none are shared.
void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    for (const glm::vec3* v : {&a, &b, &c}) {
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z)) return;
    }
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddBox(const glm::mat4& localToWorld, const glm::vec3& half) {
    // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 is +x, -y, +z.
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
        // Swapping two opposite corners reverses the winding. For an untransformed box the top
        // face {2, 3, 7, 6} starts out facing down and is flipped here; otherwise areaOf would
        // reject it. Testing the placed corners also covers mirrored transforms.
        if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), mid - centre) < 0.0f) std::swap(q[1], q[3]);
        AddTriangle(q[0], q[1], q[2]);
        AddTriangle(q[0], q[2], q[3]);
    }
}

namespace NavMesh {

// Takes effect at a scene's next build; one already built keeps its mesh until MarkDirty. The same
// goes for changes made through Settings.
void SetGeometrySource(GeometrySource s) { source() = std::move(s); }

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
    // The search box reaches further at its corners than maxDistance, so the true distance is
    // checked too: with a limit of 2, an offset of 1.5 in both x and z is 2.12 away and fails. hit
    // may have been written even when the result is false.
    return glm::distance(hit, point) <= maxDistance;
}

bool CalculatePath(Scene& scene, const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
    // Cleared first, so no corners of an earlier path survive a failure.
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
        // Without this the straight path would aim at a point outside the last polygon of the
        // corridor.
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
    // moveAlongSurface does not fit the height to the surface, so it is looked up on the last
    // polygon visited; out[1] remains as the fallback if that lookup fails.
    float h = out[1];
    s->query().getPolyHeight(visited[nvisited - 1], out, &h);
    result = onSurface(*s, {out[0], h, out[2]});
    return true;
}

} // namespace NavMesh
} // namespace gb
