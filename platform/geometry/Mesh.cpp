/*
 * Stores a mesh's vertices, normals, texture coordinates and one index list per submesh, and
 * converts meshes from and to JSON. Setters accept data as it comes, even if the parts don't fit
 * together yet; Validate judges the whole. Every setter also takes a new version number, by which
 * problem() knows whether its stored verdict still holds. In JSON a mesh is a primitive's name, a
 * part shape or explicit arrays, and writing prefers the short forms.
 */
#include "platform/geometry/Mesh.h"

#include "platform/geometry/PartShapes.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gb {
namespace {

// One atomic counter serves all meshes, so a number given out for one change is not given out
// again for another, even on a different mesh or thread. The first number is 1.
std::uint64_t nextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

Mesh::Mesh() : version_(nextVersion()) {}

void Mesh::changed() { version_ = nextVersion(); }

// Bounds follow the vertices here, but normals and texture coordinates stay as they were. After a
// change of vertex count they must be set again, or Validate reports the mismatch.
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

// Shrinking drops the last index lists, growing adds empty ones, and a negative count is taken as
// 0.
void Mesh::setSubMeshCount(int count) {
    submeshes_.resize(static_cast<size_t>(std::max(count, 0)));
    changed();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    // Static, so that the reference returned for an index out of range stays valid.
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<size_t>(submesh)];
}

// Grows the list as needed: setting submesh 2 on a mesh that has one leaves submesh 1 empty. A
// negative index is ignored.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    if (submesh >= subMeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    changed();
}

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::setOneSubmesh(std::vector<std::uint32_t> indices) {
    submeshes_.assign(1, std::move(indices));
    changed();
}

// Sums the face normals at each vertex, so vertices shared by triangles are shaded smoothly.
// Triangles with an index out of range are skipped, as are leftover indices after the last full
// three.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    for (const auto& s : submeshes_) {
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            const std::uint32_t a = s[t], b = s[t + 1], c = s[t + 2];
            if (a >= count || b >= count || c >= count) continue;
            // Left unnormalized: its length is twice the triangle's area, so larger faces weigh
            // more in the sum.
            const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    // Vertices that no triangle uses, or whose faces cancel out, have no direction to normalize
    // and get straight up.
    for (auto& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : glm::vec3(0, 1, 0);
    normals_ = std::move(n);
    changed();
}

// Extents are half sizes: vertices spanning 0 to 4 on an axis give center 2 and extent 2. Starting
// from the first vertex keeps the origin out of the box unless the mesh reaches it.
void Mesh::recalculateBounds() {
    if (vertices_.empty()) { bounds_ = {}; return; }
    glm::vec3 lo(vertices_[0]), hi(vertices_[0]);
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

// Returns the first fault found, or an empty string if there is none. Normals and texture
// coordinates may be missing, but if present there must be one per vertex. A single empty submesh
// is accepted as long as another has triangles.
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
        for (std::uint32_t i : list)
            if (i >= n)
                return "submesh " + std::to_string(s) + " uses vertex " + std::to_string(i) + " of " + std::to_string(n);
        indices += list.size();
    }
    if (indices == 0) return "it has no triangles";
    return {};
}

// Validate walks all vertices and indices, so its result is kept until the version changes;
// repeated calls cost one comparison.
const std::string& Mesh::problem() const {
    if (checked_ != version_) {
        problem_ = Validate();
        checked_ = version_;
    }
    return problem_;
}

std::shared_ptr<Mesh> Mesh::Copy(const Mesh& source) {
    auto m = std::make_shared<Mesh>(source);
    // The copy constructor also takes over the primitive name and shape. Were they kept, write
    // would save the copy by that name or shape and lose any edits made to its vertices.
    m->primitive_.clear();
    m->shape_ = nullptr;
    m->changed();
    return m;
}

// Field codec ---------------------------------------------------------------------------

namespace {

template <int N>
bool readVectors(std::vector<glm::vec<N, float, glm::defaultp>>& out, const nlohmann::json& j, LoadContext& ctx) {
    return FieldCodec<std::vector<glm::vec<N, float, glm::defaultp>>>::read(out, j, ctx);
}

// Checks only that each index is an integer fitting 32 bits; whether the vertex exists is left to
// Validate. On failure the lists read so far remain in out, and the caller drops them.
bool readSubmeshes(std::vector<std::vector<std::uint32_t>>& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) { ctx.error("expected a list of index lists"); return false; }
    for (size_t s = 0; s < j.size(); ++s) {
        LoadContext::PathGuard g(ctx, std::to_string(s));
        if (!j[s].is_array()) { ctx.error("expected a list of indices"); return false; }
        std::vector<std::uint32_t> list;
        for (const auto& i : j[s]) {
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

// Null clears the mesh. In the form with explicit arrays, mesh is assigned only at the very end,
// so a failed read there leaves the old one in place.
bool FieldCodec<MeshPtr>::read(MeshPtr& mesh, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) { mesh.reset(); return true; }
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        // Primitive names win over part shapes of the same name.
        mesh = Mesh::Primitive(name);
        if (mesh) return true;
        std::string error;
        if (PartShapes::Find(name)) mesh = PartShapes::Build(j, error);
        if (mesh) return true;
        std::string known;
        for (const auto& n : Mesh::PrimitiveNames()) known += (known.empty() ? "" : ", ") + n;
        for (const auto& s : PartShapes::All()) known += std::string(", ") + s.name;
        ctx.error("unknown primitive '" + name + "' (" + known + ")");
        return false;
    }
    // Tested before the key check below, because a shape object carries keys of its own that would
    // be refused there.
    if (j.is_object() && j.contains("shape")) {
        std::string error;
        mesh = PartShapes::Build(j, error);
        if (!mesh) ctx.error(error);
        return mesh != nullptr;
    }
    if (!j.is_object()) { ctx.error("expected a primitive name or { \"vertices\", \"submeshes\", ... }"); return false; }
    // A misspelt key such as "normal" fails the load instead of being silently dropped.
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
    const auto part = [&](const char* key, auto&& readPart) {
        if (auto it = j.find(key); it != j.end()) {
            LoadContext::PathGuard g(ctx, key);
            // readPart stands before ok so that it runs even after an earlier part failed, and one
            // load reports the errors of all parts. A missing key leaves its list empty and is no
            // error.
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
    // Keeps at least one submesh, even when the data lists none.
    m->setSubMeshCount(static_cast<int>(std::max<size_t>(submeshes.size(), 1)));
    for (size_t s = 0; s < submeshes.size(); ++s) m->SetTriangles(std::move(submeshes[s]), static_cast<int>(s));
    mesh = std::move(m);
    return true;
}

// Tries the forms from shortest to longest. Empty normals and texture coordinates are left out,
// which read turns back into empty lists.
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
