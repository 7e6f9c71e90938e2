#pragma once
// VehicleManager: owns the vehicles swapped during a level, as named direct children.
// GetVehicle makes one the active vehicle: tag "Maincar", the cameras and the HUD move to
// it. It neither shows it nor retags the previous one; callers do that.
#include "platform/reflect/TypeRegistry.h"

#include <string_view>

namespace gb {

class CameraController;
class GameController;

class VehicleManager : public Component {
    GB_COMPONENT(VehicleManager, Component)
public:
    Ref<CameraController> cam;
    Ref<GameController> controllers;

    void GetVehicle(std::string_view name);
};

} // namespace gb
