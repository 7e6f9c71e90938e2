/*
 * Picks the material for each submesh and works out world bounds from the MeshFilter on the same
 * object; without a filter or mesh the bounds are a zero box at the origin.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"

#include <algorithm>
#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(MeshRenderer)

void MeshRenderer::describe(TypeInfo<MeshRenderer>& t) {
    t.field("materials", &MeshRenderer::materials, "one per submesh");
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
}

// The reference holds until materials is next resized.
Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

// With 2 materials, submesh 5 takes the last one.
const Material& MeshRenderer::materialFor(int submesh) const {
    static const Material fallback;
    if (materials.empty()) return fallback;
    return materials[static_cast<size_t>(std::clamp(submesh, 0, static_cast<int>(materials.size()) - 1))];
}

Bounds MeshRenderer::bounds() const {
    const auto* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return {};
    const Bounds local = filter->sharedMesh->bounds();
    const glm::mat4& m = transform()->localToWorld();
    Bounds out;
    out.center = glm::vec3(m * glm::vec4(local.center, 1.0f));
    // Absolute values make the box enclose every rotated corner: a unit cube turned 45 degrees
    // about Y gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 along x.
    for (int axis = 0; axis < 3; ++axis)
        out.extents[axis] = std::abs(m[0][axis]) * local.extents.x + std::abs(m[1][axis]) * local.extents.y +
                            std::abs(m[2][axis]) * local.extents.z;
    return out;
}

} // namespace gb
