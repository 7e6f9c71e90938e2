#pragma once
// GPU copies of meshes and textures, made on first use and kept while they are used.
// A mesh is uploaded again when its version moves; one unused for a while is released.
// A texture that fails to build warns once and reads as plain white.
#include "platform/render/Gl.h"
#include "platform/geometry/Mesh.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace gb {

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::uint64_t version = 0;
    struct Range { GLsizei count = 0; size_t offset = 0; };   // indices, bytes into the index buffer
    std::vector<Range> submeshes;
    int lastUsed = 0;
};

class GpuMeshes {
public:
    // Vertex attributes 0 position, 1 normal, 2 texture coordinates; the caller binds the
    // instance attributes. The VAO is bound on return.
    ~GpuMeshes();
    const GpuMesh& Bind(const Mesh& mesh, int frame);
    // Releases meshes not drawn for `frames` frames.
    void Evict(int frame, int frames = 120);
    size_t size() const { return meshes_.size(); }

private:
    void upload(GpuMesh& g, const Mesh& mesh);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

class GpuTextures {
public:
    ~GpuTextures();
    GLuint Get(const std::string& name);   // 0 never: the white texture stands in
    GLuint White();

private:
    GLuint build(const std::string& name);
    std::unordered_map<std::string, GLuint> textures_;
    GLuint white_ = 0;
};

} // namespace gb
