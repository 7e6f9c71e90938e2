#pragma once
// MeshCollider: triangles. Static it collides as the exact triangles; on a body or as a
// trigger it collides as their convex hull. The geometry is set with SetMesh or, when
// none is set, taken from the object's mesh (see Physics::SetMeshSource).
#include "platform/physics/Collider.h"

namespace gb {

class MeshCollider : public Collider {
    GB_COMPONENT(MeshCollider, Collider)
public:
    bool convex = false;               // force the hull for a static collider too

    void SetMesh(std::vector<glm::vec3> vertices, std::vector<unsigned> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<unsigned>& indices() const { return indices_; }

    void Awake() override;
    ShapeDesc shape() const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<unsigned> indices_;
    unsigned version_ = 0;
};

} // namespace gb
