/*
 * Turns a triangle soup into a tiled Detour mesh and answers height queries against the same
 * triangles. Build sizes the tile grid, marks each triangle walkable or not, lists it under the
 * tiles it can affect, and runs the Recast pipeline tile by tile into one dtNavMesh. The geometry,
 * areas_, perTile_ and tiling_ stay behind as members because surfaceHeight reads them afterwards,
 * with the same row-by-row tile index. The new mesh is stored last, so mesh() is null after a
 * Build that returns false.
 */
#include "platform/nav/NavMeshBuild.h"

#include "platform/core/Log.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gb {
namespace {

constexpr int kMaxTileBits = 14;   // of the 22 a 32-bit poly ref shares between tiles and polys

// Turns a library free function into a unique_ptr deleter, so the early returns in buildTile
// release whatever was allocated so far.
template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The normal must point up, so winding matters: a triangle facing down is not walkable, however
// flat. minUp is the cosine of the steepest slope, about 0.707 for 45 degrees. A triangle without
// area has no normal and is not walkable either.
unsigned char areaOf(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float minUp) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    return len > 0.0f && n.y / len > minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

// The geometry's bounds and a tile grid over them, with Recast's voxel settings.
NavMeshBuild::Tiling makeTiling(const NavGeometry& g, const NavBuildSettings& s) {
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& v : g.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    NavMeshBuild::Tiling t;
    rcConfig& c = t.cfg;
    c.cs = std::max(s.cellSize, 0.05f);
    c.ch = std::max(s.cellHeight, 0.05f);
    c.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
    // Rounded toward caution: height and radius up, climb down. With 0.25 voxels a height of 1.8
    // takes 8 and a climb of 0.4 gives 1; a radius of 0.5 in 0.3 cells takes 2.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.tileSize = std::max(s.tileSize, 16);
    // The border must be wider than the radius, or erosion at the edge of the padded area would
    // eat into the tile itself.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.height = c.tileSize + c.borderSize * 2;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    // Coarser tiles rather than more than a poly ref can name.
    t.tileWorld = static_cast<float>(c.tileSize) * c.cs;
    // Tile and cell size double together, so a tile keeps its tileSize cells. A grid of 300 by 200
    // is 60000 tiles, over the limit of 16384; one doubling makes it 150 by 100, which fits.
    while (true) {
        t.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / t.tileWorld)));
        t.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / t.tileWorld)));
        if (t.tilesX * t.tilesZ <= (1 << kMaxTileBits)) break;
        t.tileWorld *= 2.0f;
        c.cs *= 2.0f;
    }
    t.origin[0] = lo.x;
    t.origin[1] = lo.y;
    t.origin[2] = lo.z;
    t.bottom = lo.y - 1.0f;
    t.top = hi.y + s.agentHeight + 1.0f;
    return t;
}

// One tile's Recast pipeline: rasterise, filter, regions, contours, polygons, Detour data.
bool buildTile(const NavMeshBuild::Tiling& t, const NavGeometry& g, const std::vector<int>& tris,
               const std::vector<unsigned char>& areas, int tx, int tz, const NavBuildSettings& s, dtNavMesh& mesh) {
    rcContext ctx(false);
    rcConfig c = t.cfg;
    // The tile is voxelised with its neighbours' edge geometry, so that both sides of a seam see
    // the same ground and their polygons meet.
    const float pad = static_cast<float>(c.borderSize) * c.cs;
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
        for (int k = 0; k < 3; ++k) idx.push_back(g.indices[static_cast<size_t>(tri) * 3 + static_cast<size_t>(k)]);
        triAreas.push_back(areas[static_cast<size_t>(tri)]);
    }
    if (!rcRasterizeTriangles(&ctx, &g.vertices[0].x, static_cast<int>(g.vertices.size()), idx.data(),
                              triAreas.data(), static_cast<int>(triAreas.size()), *solid, c.walkableClimb))
        return false;
    // Order matters: this filter makes low steps walkable again and would undo the ledge filter if
    // it ran after it.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return false;
    solid.reset();
    // Shrinks the walkable area by the agent's radius, so that paths can treat the agent as a
    // point. It must come before the regions are formed from that area.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return false;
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
    // Recast leaves the flags at 0, and a Detour query filter passes a polygon only if it shares a
    // flag with the filter.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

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
    // World units here, unlike the voxel counts of the same names in c.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    // Taken from the polygon mesh and not from c: Recast has trimmed the border off these bounds.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return false;
    // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added; after a failure it is
    // still ours to free.
    if (dtStatusFailed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    return true;
}

int bitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

// The triangle's height at p's x and z, when p lies over it.
bool heightOn(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& p, float& h) {
    // Solves for p in the x-z plane as a + u(b - a) + v(c - a); the y of each vec2 holds z. With a
    // (0,0,0), b (4,1,0), c (0,2,4) and p at x 1, z 1, u and v are both 0.25 and the height is
    // 0.75.
    const glm::vec2 v0(b.x - a.x, b.z - a.z), v1(c.x - a.x, c.z - a.z), v2(p.x - a.x, p.z - a.z);
    const float den = v0.x * v1.y - v1.x * v0.y;
    // A triangle that is vertical or has no area covers no ground seen from above, and would
    // divide by zero.
    if (std::abs(den) < 1e-9f) return false;
    const float u = (v2.x * v1.y - v1.x * v2.y) / den, v = (v0.x * v2.y - v2.x * v0.y) / den;
    // A small tolerance, so that a point on a shared edge is not missed by both triangles.
    constexpr float kEdge = -1e-4f;
    if (u < kEdge || v < kEdge || u + v > 1.0f - kEdge) return false;
    h = a.y + u * (b.y - a.y) + v * (c.y - a.y);
    return true;
}

} // namespace

bool NavMeshBuild::Build(NavGeometry geometry, const NavBuildSettings& s, std::string_view sceneName) {
    mesh_.reset();
    tiles_ = 0;
    geometry_ = std::move(geometry);
    if (geometry_.empty()) return false;
    const NavGeometry& g = geometry_;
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
        // Padded by the border, so a triangle is listed under each tile whose padded area its
        // bounds touch. With 20 m tiles and a pad of 2, one from x 17 to 19 goes to tiles 0 and 1.
        const glm::vec3 lo = glm::min(a, glm::min(b, c)) - pad, hi = glm::max(a, glm::max(b, c)) + pad;
        const auto cell = [&](float v, float o, int n) {
            return std::clamp(static_cast<int>(std::floor((v - o) / t.tileWorld)), 0, n - 1);
        };
        for (int z = cell(lo.z, t.origin[2], t.tilesZ); z <= cell(hi.z, t.origin[2], t.tilesZ); ++z)
            for (int x = cell(lo.x, t.origin[0], t.tilesX); x <= cell(hi.x, t.origin[0], t.tilesX); ++x)
                perTile_[static_cast<size_t>(z * t.tilesX + x)].push_back(static_cast<int>(i));
    }
    decltype(mesh_) mesh(dtAllocNavMesh());
    dtNavMeshParams params{};
    rcVcopy(params.orig, t.origin);
    params.tileWidth = params.tileHeight = t.tileWorld;
    // Tile and polygon numbers share 22 bits: 100 tiles need 7 bits, which leaves 15, or 32768
    // polygons a tile. At the full 14 bits 256 remain.
    const int tileBits = std::min(bitsFor(t.tilesX * t.tilesZ), kMaxTileBits);
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&params))) return false;
    for (int z = 0; z < t.tilesZ; ++z)
        for (int x = 0; x < t.tilesX; ++x) {
            const auto& tris = perTile_[static_cast<size_t>(z * t.tilesX + x)];
            if (tris.empty()) continue;
            // A tile that fails leaves a gap in the mesh but does not stop the others or make
            // Build return false.
            if (!buildTile(t, g, tris, areas_, x, z, s, *mesh)) {
                Log::WarnOnce("navigation: a tile of scene '" + std::string(sceneName) + "' did not build");
                continue;
            }
            ++tiles_;
        }
    mesh_ = std::move(mesh);
    return true;
}

float NavMeshBuild::surfaceHeight(const glm::vec3& p) const {
    const int tx = static_cast<int>(std::floor((p.x - tiling_.origin[0]) / tiling_.tileWorld));
    const int tz = static_cast<int>(std::floor((p.z - tiling_.origin[2]) / tiling_.tileWorld));
    if (tx < 0 || tz < 0 || tx >= tiling_.tilesX || tz >= tiling_.tilesZ) return p.y;
    // How far the mesh may float above the real surface: one and a half voxels and a little slack,
    // 0.35 for a voxel height of 0.2.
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
        // The smallest signed gap wins, which is the highest surface within the window; a floor
        // further down is ignored. If none fits, p.y is returned unchanged.
        if (gap >= -0.05f && gap <= below && gap < bestGap) {
            best = h;
            bestGap = gap;
        }
    }
    return best;
}

} // namespace gb
