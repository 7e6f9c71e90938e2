/*
 * Adds both camera behaviours, the follow camera and the vehicle rig, to the given registry.
 */
#include "platform/cameras/CamerasTypes.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/VehicleCameraRig.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterCamerasTypes(TypeRegistry& r) {
    r.add<FollowCamera>();
    r.add<VehicleCameraRig>();
}

} // namespace gb
