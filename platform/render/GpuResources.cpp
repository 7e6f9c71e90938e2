/*
 * Copies meshes and named textures into GL objects on demand and caches them. Bind finds a mesh by
 * its address, uploads it when the stored version differs, and stamps the frame number that Evict
 * later compares. Textures are built once per name; a failed build stores the white texture under
 * that name, so it is not tried again. The destructors delete GL objects and need the context to
 * be current.
 */
#include "platform/render/GpuResources.h"

#include "platform/core/Log.h"
#include "platform/render/ProceduralTextures.h"

#include <cstring>

namespace gb {
namespace {

// One interleaved vertex; the attribute pointers set in upload take their stride and offsets from
// this layout.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

void release(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
}

// Returns 0 if GL reports an error, which build turns into the white texture. The new texture
// stays bound on success.
GLuint uploadBitmap(const Bitmap& img, bool tiles) {
    // Rows go bottom first, so texture coordinate v = 0 is the image's lower edge.
    std::vector<std::uint8_t> flipped(img.rgba.size());
    const size_t row = static_cast<size_t>(img.width) * 4;
    // With a height of 4, row 0 takes image row 3 and row 3 takes image row 0.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &img.rgba[static_cast<size_t>(img.height - 1 - y) * row], row);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The rows are packed without padding, whatever alignment earlier GL code has set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops filtering from blending in the opposite edge on images that do not tile.
    const GLint wrap = tiles ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &tex);
        return 0;
    }
    return tex;
}

} // namespace

// Meshes --------------------------------------------------------------------------------

GpuMeshes::~GpuMeshes() {
    for (auto& [mesh, g] : meshes_) release(g);
}

void GpuMeshes::upload(GpuMesh& g, const Mesh& mesh) {
    const Mesh* source = &mesh;
    std::shared_ptr<Mesh> withNormals;
    // Missing or mismatched normals are computed on a copy, so the caller's mesh stays as it was.
    if (mesh.normals().size() != mesh.vertices().size()) {
        withNormals = Mesh::Copy(mesh);
        withNormals->RecalculateNormals();
        source = withNormals.get();
    }
    std::vector<Vertex> vertices(source->vertices().size());
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {source->vertices()[i], source->normals()[i], i < source->uv().size() ? source->uv()[i] : glm::vec2(0)};
    std::vector<std::uint32_t> indices;
    g.submeshes.clear();
    for (int s = 0; s < source->subMeshCount(); ++s) {
        const auto& list = source->GetTriangles(s);
        // The offset is taken before the append: submeshes of 6 and 3 indices start at bytes 0 and
        // 24.
        g.submeshes.push_back({static_cast<GLsizei>(list.size()), indices.size() * sizeof(std::uint32_t)});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    // Names are generated once; a later upload refills the same buffers.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // This binding is recorded in the bound VAO, so the VAO has to be bound first; Bind then
    // restores it with the VAO alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto attrib = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, position));
    attrib(1, 3, offsetof(Vertex, normal));
    attrib(2, 2, offsetof(Vertex, uv));
    // The version of the mesh passed in, not of the copy with normals, because Bind compares
    // against that one.
    g.version = mesh.version();
}

const GpuMesh& GpuMeshes::Bind(const Mesh& mesh, int frame) {
    GpuMesh& g = meshes_[&mesh];
    if (g.version != mesh.version()) upload(g, mesh);
    else glBindVertexArray(g.vao);
    g.lastUsed = frame;
    return g;
}

void GpuMeshes::Evict(int frame, int frames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With frames at 120, a mesh last used in frame 100 survives through frame 220 and goes in
        // 221.
        if (frame - it->second.lastUsed <= frames) { ++it; continue; }
        release(it->second);
        it = meshes_.erase(it);
    }
}

// Textures ------------------------------------------------------------------------------

GpuTextures::~GpuTextures() {
    for (auto& [name, tex] : textures_)
        if (tex != white_) glDeleteTextures(1, &tex);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GpuTextures::White() {
    // Uploads directly instead of through build, whose fallback is this method.
    if (!white_) white_ = uploadBitmap(*ProceduralTextures::Generate("white"), true);
    return white_;
}

GLuint GpuTextures::build(const std::string& name) {
    std::string error;
    const auto img = ProceduralTextures::Generate(name, &error);
    const GLuint tex = img ? uploadBitmap(*img, ProceduralTextures::Tiles(name)) : 0;
    if (tex) return tex;
    Log::WarnOnce("texture '" + name + "' could not be built (" + (img ? "the GPU refused it" : error) +
                  "); plain white stands in");
    return White();
}

GLuint GpuTextures::Get(const std::string& name) {
    if (name.empty()) return White();
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    return textures_.emplace(name, build(name)).first->second;
}

} // namespace gb
