/*
 * Holds triangle meshes, builds the named primitives and converts meshes to and from JSON. The
 * setters give a mesh a new version number, by which problem() knows when to validate again. Shape
 * functions collect vertices and triangles in a PrimitiveBuilder, whose finish() makes the Mesh.
 * buildPrimitive caches the results by name at several levels of detail, and Primitive and Detail
 * hand out those shared meshes. The codec saves a primitive or shape in its short form and other
 * meshes as full lists.
 */
#include "platform/render/Mesh.h"

#include "platform/geometry/Shapes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>

namespace gb {
namespace {

// One counter serves all meshes, so no two calls return the same number, even on different
// threads. Numbers start at 1.
std::uint64_t nextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

constexpr float kPi = glm::pi<float>();

} // namespace

Mesh::Mesh() : version_(nextVersion()) {}

void Mesh::changed() { version_ = nextVersion(); }

// The bounds follow the vertices, but normals and texture coordinates do not: after a change of
// vertex count, lists that are not empty must be set again or Validate reports a mismatch.
void Mesh::setVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    recalculateBounds();
    changed();
}

void Mesh::setNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    changed();
}

void Mesh::setUv(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    changed();
}

// A negative count is taken as 0. Shrinking drops the last submeshes with their indices; growing
// adds empty ones.
void Mesh::setSubMeshCount(int count) {
    submeshes_.resize(static_cast<size_t>(std::max(count, 0)));
    changed();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<size_t>(submesh)];
}

// The list grows as needed: with one submesh, setting number 3 also adds empty submeshes 1 and 2.
// A negative number is ignored.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    if (submesh >= subMeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    changed();
}

// Indices need no shift when joined, because all submeshes refer to one vertex array.
std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::setTriangles(std::vector<std::uint32_t> indices) {
    submeshes_.assign(1, std::move(indices));
    changed();
}

// Makes smooth normals: a vertex shared by several triangles gets the sum of their face normals,
// scaled to length 1.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    for (const auto& s : submeshes_) {
        // An incomplete last triangle is left out: 7 indices give two triangles.
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            const std::uint32_t a = s[t], b = s[t + 1], c = s[t + 2];
            // SetTriangles accepts any index, so one beyond the vertices has to be skipped here
            // before it is used.
            if (a >= count || b >= count || c >= count) continue;
            // Left unnormalized on purpose of weighting: the length is twice the triangle's area,
            // so larger faces count for more. A right angle with legs of 2 gives 4, with legs of 1
            // gives 1.
            const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    // A vertex without triangles, or whose faces cancel out, has no direction to normalize and
    // would become NaN, so it points up instead.
    for (auto& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : glm::vec3(0, 1, 0);
    normals_ = std::move(n);
    changed();
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) { bounds_ = {}; return; }
    // Starting from the first vertex, not from zero, keeps the origin out of the box. With x from
    // 2 to 6 the centre is 4 and the extent 2, half the width.
    glm::vec3 lo(vertices_[0]), hi(vertices_[0]);
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

// Returns the first problem found, or an empty string if there is none. Normals and texture
// coordinates may be missing, but if present there must be one per vertex.
std::string Mesh::Validate() const {
    if (vertices_.empty()) return "it has no vertices";
    const size_t n = vertices_.size();
    if (!normals_.empty() && normals_.size() != n)
        return std::to_string(normals_.size()) + " normals for " + std::to_string(n) + " vertices";
    if (!uv_.empty() && uv_.size() != n)
        return std::to_string(uv_.size()) + " texture coordinates for " + std::to_string(n) + " vertices";
    for (const auto& v : vertices_)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not finite";
    size_t indices = 0;
    for (size_t s = 0; s < submeshes_.size(); ++s) {
        const auto& list = submeshes_[s];
        if (list.size() % 3 != 0)
            return "submesh " + std::to_string(s) + " has " + std::to_string(list.size()) + " indices, not a multiple of 3";
        // With 4 vertices the valid indices are 0 to 3, so an index of 4 in the first submesh
        // gives "submesh 0 uses vertex 4 of 4".
        for (std::uint32_t i : list)
            if (i >= n)
                return "submesh " + std::to_string(s) + " uses vertex " + std::to_string(i) + " of " + std::to_string(n);
        indices += list.size();
    }
    // The count runs over all submeshes, so an empty one is accepted as long as another has
    // triangles.
    if (indices == 0) return "it has no triangles";
    return {};
}

// Validate walks the whole mesh, so its result is kept until version_ moves on. Code that alters
// the data must call changed(), or an outdated answer comes back.
const std::string& Mesh::problem() const {
    if (checked_ != version_) {
        problem_ = Validate();
        checked_ = version_;
    }
    return problem_;
}

std::shared_ptr<Mesh> Mesh::Copy(const Mesh& source) {
    auto m = std::make_shared<Mesh>(source);
    // If the copy kept its primitive name or shape, the codec would write only that, and edits to
    // the copy would be lost on saving.
    m->primitive_.clear();
    m->shape_ = nullptr;
    m->changed();
    return m;
}

// Primitives ---------------------------------------------------------------------------

struct PrimitiveAccess {
    static void setPrimitive(Mesh& m, std::string name) { m.primitive_ = std::move(name); }
};

// Collects vertices and triangles; each triangle is turned to face the way its corners'
// normals point, so the builders below need not track winding.
struct PrimitiveBuilder {
    std::vector<glm::vec3> pos, nor;
    std::vector<glm::vec2> tex;
    std::vector<std::uint32_t> idx;

    // Normalizes n, so callers may pass any length but zero, as box does with its half-axes of
    // 0.5. The returned index is what tri and quad take.
    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
        pos.push_back(p);
        nor.push_back(glm::normalize(n));
        tex.push_back(t);
        return static_cast<std::uint32_t>(pos.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Corners that run counter-clockwise, seen from the side the normals point to, give a
        // positive dot product; for a negative one b and c change places. The corners must already
        // have been added.
        const glm::vec3 face = glm::cross(pos[b] - pos[a], pos[c] - pos[a]);
        if (glm::dot(face, nor[a] + nor[b] + nor[c]) < 0.0f) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    // The corners go in order round the outline, with a to c as the shared diagonal.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // A flat rectangle: centre, two half-axes, facing n, with a grid of cells.
    void face(glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 n, int cells = 1) {
        const auto base = static_cast<std::uint32_t>(pos.size());
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                // s and t serve as texture coordinates from 0 to 1; s * 2 - 1 stretches them to -1
                // to 1 along the half-axes.
                const float s = static_cast<float>(i) / cells, t = static_cast<float>(j) / cells;
                vertex(c + u * (s * 2 - 1) + v * (t * 2 - 1), n, {s, t});
            }
        const auto row = static_cast<std::uint32_t>(cells + 1);
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
                // a + row is the same corner one grid row further. With one cell and base 0, row
                // is 2 and the quad is 0, 1, 3, 2.
                const std::uint32_t a = base + j * row + i;
                quad(a, a + 1, a + row + 1, a + row);
            }
    }
    // A disc of radius r at height y facing up (dir = 1) or down (dir = -1).
    void disc(float r, float y, float dir, int segments) {
        const glm::vec3 n(0, dir, 0);
        const std::uint32_t centre = vertex({0, y, 0}, n, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(pos.size());
        // The rim has one point more than there are segments, so the last triangle can use first +
        // i + 1 without wrapping round.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / segments;
            vertex({std::cos(a) * r, y, std::sin(a) * r}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) tri(centre, first + i, first + i + 1);
    }
    // A ring strip between two rows of a surface of revolution.
    void band(std::uint32_t lower, std::uint32_t upper, int segments) {
        // lower and upper are first indices returned by row(), and both rows must have been made
        // with this segment count.
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
            quad(lower + i, lower + i + 1, upper + i + 1, upper + i);
    }
    // One row of a surface of revolution: radius r at height y with the normal's slope.
    std::uint32_t row(float r, float y, float normalY, float normalR, float v, int segments) {
        const auto first = static_cast<std::uint32_t>(pos.size());
        // The first and last points share a place but carry u = 0 and u = 1. If they were one
        // point, the last segment would run the texture backwards from nearly 1 to 0.
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / segments, a = 2 * kPi * u;
            const glm::vec3 radial(std::cos(a), 0, std::sin(a));
            vertex(radial * r + glm::vec3(0, y, 0), radial * normalR + glm::vec3(0, normalY, 0), {u, v});
        }
        return first;
    }

    std::shared_ptr<Mesh> finish(const std::string& name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->setVertices(std::move(pos));
        m->setNormals(std::move(nor));
        m->setUv(std::move(tex));
        m->setTriangles(std::move(idx));
        return m;
    }
};

namespace {

// Segments around and rings from pole to pole, finest first; see Mesh::Detail. Segment
// counts are multiples of four and ring counts even, so every level spans the full width
// along all three axes.
struct Detail {
    int round;
    int rings;
};
// For a sphere, the finest level comes to 317 vertices and 520 triangles, the coarsest to 37
// vertices and 40 triangles, caps included.
constexpr Detail kDetails[Mesh::kDetailLevels] = {{20, 12}, {12, 8}, {8, 6}, {4, 4}};

// The faces share no vertices, 24 in all, so their normals stay flat and the edges hard. Half-axes
// of 0.5 give sides of 1.
std::shared_ptr<Mesh> box(const Detail&) {
    PrimitiveBuilder b;
    const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    b.face(x, z, y, x);
    b.face(-x, -z, y, -x);
    b.face(y, x, z, y);
    b.face(-y, x, -z, -y);
    b.face(z, -x, y, z);
    b.face(-z, x, y, -z);
    return b.finish("box");
}

// Rings of a sphere of radius r from latitude lat0 to lat1 (radians), centred at height y.
void sphereRows(PrimitiveBuilder& b, const Detail& d, float r, float y, float lat0, float lat1, int rings, float v0,
                float v1) {
    std::uint32_t prev = 0;
    for (int k = 0; k <= rings; ++k) {
        const float t = static_cast<float>(k) / rings, lat = lat0 + (lat1 - lat0) * t;
        // The sine and cosine of the latitude give both the ring's place and its normal, which
        // therefore points away from the centre at height y.
        const std::uint32_t cur = b.row(std::cos(lat) * r, y + std::sin(lat) * r, std::sin(lat), std::cos(lat),
                                        v0 + (v1 - v0) * t, d.round);
        if (k > 0) b.band(prev, cur, d.round);
        prev = cur;
    }
}

// Poles are small caps rather than points, so no triangle is degenerate.
constexpr float kPole = kPi / 2 - 0.02f;

std::shared_ptr<Mesh> sphere(const Detail& d) {
    PrimitiveBuilder b;
    sphereRows(b, d, 0.5f, 0, -kPole, kPole, d.rings, 0, 1);
    // The caps repeat the height and radius of the end rings, about 0.01, and so close the holes
    // left there.
    b.disc(std::cos(kPole) * 0.5f, std::sin(kPole) * 0.5f, 1, d.round);
    b.disc(std::cos(kPole) * 0.5f, -std::sin(kPole) * 0.5f, -1, d.round);
    return b.finish("sphere");
}

std::shared_ptr<Mesh> capsule(const Detail& d) {
    PrimitiveBuilder b;
    // Half spheres about heights -0.5 and 0.5 make a capsule 2 high. Its caps take a quarter of
    // the texture's height each, the wall the middle half.
    sphereRows(b, d, 0.5f, -0.5f, -kPole, 0, d.rings / 2, 0, 0.25f);
    // C++ does not fix which row call runs first. Either order works, because each returns its own
    // first index.
    b.band(b.row(0.5f, -0.5f, 0, 1, 0.25f, d.round), b.row(0.5f, 0.5f, 0, 1, 0.75f, d.round), d.round);
    sphereRows(b, d, 0.5f, 0.5f, 0, kPole, d.rings / 2, 0.75f, 1);
    b.disc(std::cos(kPole) * 0.5f, 0.5f + std::sin(kPole) * 0.5f, 1, d.round);
    b.disc(std::cos(kPole) * 0.5f, -0.5f - std::sin(kPole) * 0.5f, -1, d.round);
    return b.finish("capsule");
}

std::shared_ptr<Mesh> cylinder(const Detail& d) {
    PrimitiveBuilder b;
    // The wall and the discs keep separate vertices, with level and vertical normals, so the rims
    // are shaded as hard edges.
    b.band(b.row(0.5f, -1, 0, 1, 0, d.round), b.row(0.5f, 1, 0, 1, 1, d.round), d.round);
    b.disc(0.5f, 1, 1, d.round);
    b.disc(0.5f, -1, -1, d.round);
    return b.finish("cylinder");
}

// The slant normal comes to about 0.894 outward and 0.447 up, at right angles to a side that moves
// 0.5 inward over a height of 1.
std::shared_ptr<Mesh> cone(const Detail& d) {
    PrimitiveBuilder b;
    // Slant normal of a cone of radius 0.5 and height 1.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The tip is a tiny ring so that every side triangle keeps an area.
    b.band(b.row(0.5f, -0.5f, n.y, n.x, 0, d.round), b.row(0.001f, 0.5f, n.y, n.x, 1, d.round), d.round);
    b.disc(0.5f, -0.5f, -1, d.round);
    return b.finish("cone");
}

std::shared_ptr<Mesh> plane(const Detail&) {
    PrimitiveBuilder b;
    // Half-axes of 5 with 10 cells give a 10 by 10 plane of unit squares: 121 vertices and 200
    // triangles.
    b.face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}, 10);
    return b.finish("plane");
}

std::shared_ptr<Mesh> quad(const Detail&) {
    PrimitiveBuilder b;
    b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return b.finish("quad");
}

struct Maker {
    std::shared_ptr<Mesh> (*make)(const Detail&);
    bool round;   // has coarser levels
};

// The transparent comparison std::less<> lets a string_view be looked up without building a
// string. "box" and "cube" share a function but are cached as two meshes, each under its own name.
const std::map<std::string, Maker, std::less<>>& makers() {
    static const std::map<std::string, Maker, std::less<>> m = {
        {"box", {box, false}},           {"cube", {box, false}},    {"sphere", {sphere, true}},
        {"capsule", {capsule, true}},    {"cylinder", {cylinder, true}}, {"cone", {cone, true}},
        {"plane", {plane, false}},       {"quad", {quad, false}},
    };
    return m;
}

// Every level of every primitive, built on first use; a flat one is its own coarser level.
struct Built {
    std::array<std::shared_ptr<const Mesh>, Mesh::kDetailLevels> levels;
};

std::map<std::string, Built, std::less<>>& builtPrimitives() {
    static std::map<std::string, Built, std::less<>> built;
    return built;
}

// Returns null for an unknown name. The pointer stays valid as more primitives are added, since a
// std::map does not move its entries and none are erased here.
const Built* buildPrimitive(std::string_view name) {
    auto& built = builtPrimitives();
    if (auto it = built.find(name); it != built.end()) return &it->second;
    auto it = makers().find(name);
    if (it == makers().end()) return nullptr;
    Built b;
    for (int level = 0; level < Mesh::kDetailLevels; ++level) {
        if (level > 0 && !it->second.round) { b.levels[static_cast<size_t>(level)] = b.levels[0]; continue; }
        auto mesh = it->second.make(kDetails[level]);
        mesh->name = std::string(name);
        // This mark lets Detail find the coarser levels and the codec save just the name.
        PrimitiveAccess::setPrimitive(*mesh, std::string(name));
        b.levels[static_cast<size_t>(level)] = std::move(mesh);
    }
    return &built.emplace(std::string(name), std::move(b)).first->second;
}

} // namespace

bool Mesh::IsPrimitiveName(std::string_view name) { return makers().count(name) > 0; }

// The names come in alphabetical order, the order of the map's keys.
const std::vector<std::string>& Mesh::PrimitiveNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : makers()) out.push_back(name);
        return out;
    }();
    return names;
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
    const Built* b = buildPrimitive(name);
    return b ? b->levels[0] : nullptr;
}

// Only the shared finest mesh is exchanged for another level; a copy, a custom mesh or a coarser
// level comes back as itself. The level is clamped, so -1 gives the finest.
const Mesh* Mesh::Detail(const Mesh& mesh, int level) {
    if (mesh.primitive().empty()) return &mesh;
    const Built* b = buildPrimitive(mesh.primitive());
    if (!b || b->levels[0].get() != &mesh) return &mesh;
    return b->levels[static_cast<size_t>(std::clamp(level, 0, kDetailLevels - 1))].get();
}

// Field codec ---------------------------------------------------------------------------

namespace {

template <int N>
bool readVectors(std::vector<glm::vec<N, float, glm::defaultp>>& out, const nlohmann::json& j, LoadContext& ctx) {
    return FieldCodec<std::vector<glm::vec<N, float, glm::defaultp>>>::read(out, j, ctx);
}

bool readSubmeshes(std::vector<std::vector<std::uint32_t>>& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) { ctx.error("expected a list of index lists"); return false; }
    for (size_t s = 0; s < j.size(); ++s) {
        LoadContext::PathGuard g(ctx, std::to_string(s));
        if (!j[s].is_array()) { ctx.error("expected a list of indices"); return false; }
        std::vector<std::uint32_t> list;
        for (const auto& i : j[s]) {
            // The range is checked before narrowing to 32 bits, where 4294967296 would turn into
            // index 0. Whether an index fits the vertices is left to Validate.
            if (!i.is_number_integer() || i.get<long long>() < 0 || i.get<long long>() > 0xffffffffLL) {
                ctx.error("expected vertex indices (integers from 0)");
                return false;
            }
            list.push_back(static_cast<std::uint32_t>(i.get<long long>()));
        }
        out.push_back(std::move(list));
    }
    return true;
}

} // namespace

// Accepts null, a name, an object with "shape", or explicit lists. A name is tried as a primitive
// first, then as a shape. A failed name or shape leaves mesh null; a fault in explicit lists
// leaves it as it was.
bool FieldCodec<MeshPtr>::read(MeshPtr& mesh, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) { mesh.reset(); return true; }
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        mesh = Mesh::Primitive(name);
        if (mesh) return true;
        std::string error;
        if (Shapes::Find(name)) mesh = Shapes::Build(j, error);
        if (mesh) return true;
        std::string known;
        for (const auto& n : Mesh::PrimitiveNames()) known += (known.empty() ? "" : ", ") + n;
        for (const auto& s : Shapes::All()) known += std::string(", ") + s.name;
        ctx.error("unknown primitive '" + name + "' (" + known + ")");
        return false;
    }
    // This comes before the key check below, so the keys of a shape description are left to
    // Shapes::Build.
    if (j.is_object() && j.contains("shape")) {
        std::string error;
        mesh = Shapes::Build(j, error);
        if (!mesh) ctx.error(error);
        return mesh != nullptr;
    }
    if (!j.is_object()) { ctx.error("expected a primitive name or { \"vertices\", \"submeshes\", ... }"); return false; }
    for (const auto& [key, v] : j.items())
        if (key != "vertices" && key != "normals" && key != "uv" && key != "submeshes" && key != "name") {
            LoadContext::PathGuard g(ctx, key);
            ctx.error("unknown key '" + key + "' of a mesh");
            return false;
        }
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<std::vector<std::uint32_t>> submeshes;
    bool ok = true;
    // readPart stands before && ok so that it runs even after an earlier part failed, and faults
    // in several parts are reported together. A missing part leaves its list empty.
    const auto part = [&](const char* key, auto&& readPart) {
        if (auto it = j.find(key); it != j.end()) {
            LoadContext::PathGuard g(ctx, key);
            ok = readPart(*it) && ok;
        }
    };
    part("vertices", [&](const nlohmann::json& v) { return readVectors<3>(vertices, v, ctx); });
    part("normals", [&](const nlohmann::json& v) { return readVectors<3>(normals, v, ctx); });
    part("uv", [&](const nlohmann::json& v) { return readVectors<2>(uv, v, ctx); });
    part("submeshes", [&](const nlohmann::json& v) { return readSubmeshes(submeshes, v, ctx); });
    if (!ok) return false;
    auto m = std::make_shared<Mesh>();
    if (auto it = j.find("name"); it != j.end() && it->is_string()) m->name = it->get<std::string>();
    m->setVertices(std::move(vertices));
    m->setNormals(std::move(normals));
    m->setUv(std::move(uv));
    // There is at least one submesh even if the JSON lists none. The vertex and index counts are
    // not compared here; problem() does that when asked.
    m->setSubMeshCount(static_cast<int>(std::max<size_t>(submeshes.size(), 1)));
    for (size_t s = 0; s < submeshes.size(); ++s) m->SetTriangles(std::move(submeshes[s]), static_cast<int>(s));
    mesh = std::move(m);
    return true;
}

// The short forms come first: a primitive is saved as its name and a shape as its description.
// Empty normals and texture coordinates are left out, which read takes as empty again.
nlohmann::json FieldCodec<MeshPtr>::write(const MeshPtr& mesh, SaveContext& ctx) {
    if (!mesh) return nullptr;
    if (!mesh->primitive().empty()) return mesh->primitive();
    if (!mesh->shape().is_null()) return mesh->shape();
    nlohmann::json j;
    if (!mesh->name.empty()) j["name"] = mesh->name;
    j["vertices"] = FieldCodec<std::vector<glm::vec3>>::write(mesh->vertices(), ctx);
    if (!mesh->normals().empty()) j["normals"] = FieldCodec<std::vector<glm::vec3>>::write(mesh->normals(), ctx);
    if (!mesh->uv().empty()) j["uv"] = FieldCodec<std::vector<glm::vec2>>::write(mesh->uv(), ctx);
    nlohmann::json subs = nlohmann::json::array();
    for (int s = 0; s < mesh->subMeshCount(); ++s) subs.push_back(mesh->GetTriangles(s));
    j["submeshes"] = std::move(subs);
    return j;
}

} // namespace gb
