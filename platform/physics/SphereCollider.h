#pragma once
// SphereCollider: a sphere; its radius scales by the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace gb {

class SphereCollider : public Collider {
    GB_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;               // local units

    ShapeDesc shape() const override;
};

} // namespace gb
