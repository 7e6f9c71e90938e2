/*
 * Adds the render components to the type registry and hands Physics a callback that copies out the
 * geometry an object shows, so physics code needs no render headers for it.
 */
#include "platform/render/RenderTypes.h"

#include "platform/physics/Physics.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextureScroll.h"

namespace gb {
namespace {

// Colliders fit themselves to the mesh the object shows; a faulty mesh gives them nothing.
bool readMesh(const GameObject& obj, MeshGeometry& out) {
    const auto* filter = obj.GetComponent<MeshFilter>();
    // The checks run before the first write, so out is unchanged when the result is false.
    if (!filter || !filter->sharedMesh || !filter->sharedMesh->problem().empty()) return false;
    const Mesh& mesh = *filter->sharedMesh;
    out.vertices = mesh.vertices();
    const std::vector<std::uint32_t> all = mesh.triangles();
    // Copied element by element through iterators, so the two index types need not match.
    out.indices.assign(all.begin(), all.end());
    return true;
}

} // namespace

void RegisterRenderTypes(TypeRegistry& r) {
    r.add<MeshFilter>();
    r.add<MeshRenderer>();
    r.add<ParticleSystem>();
    r.add<Camera>();
    r.add<Light>();
    r.add<RenderSettings>();
    r.add<TextureScroll>();
    Physics::SetMeshSource(readMesh);
}

} // namespace gb
