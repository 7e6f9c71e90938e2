/*
 * Finds a direct child by its exact name, tags it, then passes it to the cameras and the HUD,
 * either of which may be unset; an unknown name changes nothing.
 */
#include "scripts/state/VehicleManager.h"

#include "scripts/GameKeys.h"
#include "scripts/driving/CameraController.h"
#include "scripts/state/GameController.h"

namespace gb {

GB_DEFINE_COMPONENT(VehicleManager)

void VehicleManager::describe(TypeInfo<VehicleManager>& t) {
    t.field("cam", &VehicleManager::cam, "vehicle cameras");
    t.field("controllers", &VehicleManager::controllers, "HUD");
}

void VehicleManager::GetVehicle(std::string_view name) {
    GameObject* car = nullptr;
    // The first match wins, so sibling vehicles need distinct names.
    for (Transform* child : transform()->children())
        if (child->gameObject()->name == name) { car = child->gameObject(); break; }
    if (!car) return;
    car->tag = keys::tag::ActiveVehicle;
    if (cam) cam->SetDefaultCamPos(car);
    if (controllers) controllers->SetControllers(car);
}

} // namespace gb
