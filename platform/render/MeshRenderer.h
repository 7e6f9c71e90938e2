#pragma once
// MeshRenderer: draws the MeshFilter's mesh of its object, submesh i with materials[i]
// (the last material serves submeshes beyond the list). Switching it off (enabled = false)
// hides the mesh; the object stays active.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/geometry/Mesh.h"
#include "platform/render/Registered.h"

#include <vector>

namespace gb {

class MeshRenderer : public Component, public Registered<MeshRenderer> {
    GB_COMPONENT(MeshRenderer, Component)
public:
    MeshRenderer() : Registered(this) {}

    std::vector<Material> materials{Material{}};
    bool castShadows = true;
    bool receiveShadows = true;

    Material& material();                       // the first; added when the list is empty
    const Material& materialFor(int submesh) const;
    // World-space box around the drawn mesh; empty without a mesh.
    Bounds bounds() const;

private:
    friend class RenderQueue;
    // The world matrix the render queue last collected, and for how many collections in a
    // row it has not changed: what stands still can be drawn once into a cached shadow map.
    glm::mat4 collectedModel_{0.0f};
    int stillCollections_ = 0;
};

} // namespace gb
