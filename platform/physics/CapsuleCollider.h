#pragma once
// CapsuleCollider: a capsule along one local axis.
#include "platform/physics/Collider.h"

namespace gb {

class CapsuleCollider : public Collider {
    GB_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;               // local units
    float height = 2.0f;               // total length, caps included
    int direction = 1;                 // 0 X, 1 Y, 2 Z

    ShapeDesc shape() const override;
};

} // namespace gb
