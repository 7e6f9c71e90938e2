#pragma once
// BoxCollider: an oriented box. Added at run time to an object that has a mesh, it fits
// the mesh's bounds (see Physics::SetMeshSource).
#include "platform/physics/Collider.h"

namespace gb {

class BoxCollider : public Collider {
    GB_COMPONENT(BoxCollider, Collider)
public:
    glm::vec3 size{1.0f};              // full size in local units

    // Fits center and size to local bounds; a flat side gets a small thickness.
    void FitToBounds(const glm::vec3& min, const glm::vec3& max);
    // Fits to the object's mesh when the mesh source knows it; false otherwise.
    bool FitToMesh();

    void Awake() override;
    ShapeDesc shape() const override;

private:
    bool sizeFromScene_ = false;
    glm::vec3 getSize() const { return size; }
    void setSize(glm::vec3 s) { size = s; sizeFromScene_ = true; }
};

} // namespace gb
