#pragma once
// Mesh: vertex, normal and texture-coordinate arrays with one index list per submesh.
// Primitives are shared, read-only meshes built once by name (Primitives.cpp); an editable
// mesh is a copy.
//
// Conventions: +Y up, +Z forward, +X right (left-handed). A triangle (a, b, c) faces the
// side that cross(b - a, c - a) points to; seen from there its corners run clockwise.
//
// Primitive sizes (before the object's scale):
//   box, cube  1 x 1 x 1            sphere  diameter 1
//   cylinder   diameter 1, height 2 capsule diameter 1, height 2
//   cone       diameter 1, height 1 plane   10 x 10 in XZ, facing +Y
//   quad       1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
#include "platform/reflect/FieldCodec.h"

#include <glm/glm.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};   // half size
    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
};

class Mesh {
public:
    Mesh();
    std::string name;

    // Arrays (setting one bumps version(); vertices also refresh the bounds) -------------
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }   // one per vertex, or empty
    const std::vector<glm::vec2>& uv() const { return uv_; }             // one per vertex, or empty
    void setVertices(std::vector<glm::vec3> v);
    void setNormals(std::vector<glm::vec3> n);
    void setUv(std::vector<glm::vec2> uv);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Submeshes --------------------------------------------------------------------
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void setSubMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int submesh) const;
    void SetTriangles(std::vector<std::uint32_t> indices, int submesh);
    std::vector<std::uint32_t> triangles() const;     // every submesh, in order
    void setOneSubmesh(std::vector<std::uint32_t> indices);   // replaces every submesh

    // Derived data -----------------------------------------------------------------
    void RecalculateNormals();     // area-weighted face normals per vertex
    const Bounds& bounds() const { return bounds_; }
    // Empty when the mesh can be drawn; else what is wrong with it.
    std::string Validate() const;
    // Validate(), worked out once per version.
    const std::string& problem() const;

    // A value no other mesh state ever had: taken afresh by every change, so a renderer
    // re-uploads when it moves, even for a new mesh at a freed mesh's address.
    std::uint64_t version() const { return version_; }

    // The primitive this mesh was built as; empty once it is a copy or built by hand.
    const std::string& primitive() const { return primitive_; }
    // The shape description this mesh was built from (see platform/geometry/PartShapes.h); null once it is a copy.
    const nlohmann::json& shape() const { return shape_; }

    // A shared primitive by name (see the table above); null for an unknown name.
    static std::shared_ptr<const Mesh> Primitive(std::string_view name);
    // Round primitives come in coarser levels of detail too, with the same shape and
    // bounds, for objects that cover few pixels and for shadows: level 0 is the mesh
    // itself (20 segments around), then 12, 8 and 4. Any other mesh is its own every level.
    static constexpr int kDetailLevels = 4;
    static const Mesh* Detail(const Mesh& mesh, int level);
    static bool IsPrimitiveName(std::string_view name);
    static const std::vector<std::string>& PrimitiveNames();
    // An editable copy of any mesh.
    static std::shared_ptr<Mesh> Copy(const Mesh& source);

private:
    friend struct PrimitiveAccess;
    friend struct ShapeAccess;
    void changed();
    void recalculateBounds();

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<std::vector<std::uint32_t>> submeshes_{1};
    Bounds bounds_;
    std::uint64_t version_ = 0;
    std::string primitive_;
    nlohmann::json shape_;
    mutable std::uint64_t checked_ = 0;
    mutable std::string problem_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

// A mesh field reads "box" (a primitive), a shape ("wheel", or { "shape": "wheel", "radius": 0.6 }) or { "vertices": [[x,y,z], ...], "normals": [...],
// "uv": [[u,v], ...], "submeshes": [[i, ...], ...] }; it writes the primitive's name or the
// shape's description while the mesh is unedited, else the arrays.
template <> struct FieldCodec<MeshPtr> {
    static const char* kind() { return "mesh"; }
    static bool read(MeshPtr& mesh, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const MeshPtr& mesh, SaveContext& ctx);
};

} // namespace gb
