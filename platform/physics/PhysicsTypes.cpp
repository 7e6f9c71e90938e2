/*
 * Adds the physics component classes to the type registry passed in and does nothing else: no
 * world, body or collider is created here, and a component class left off this list stays unknown
 * to that registry unless other code adds it.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/LayerCollisions.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PointJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.add<Rigidbody>();
    r.add<Collider>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<MeshCollider>();
    r.add<WheelCollider>();
    r.add<ContactEvents>();
    r.add<PointJoint>();
    r.add<LayerCollisions>();
}

} // namespace gb
