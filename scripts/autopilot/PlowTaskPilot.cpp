/*
 * Passes each frame to the plow stage or the subclass by vehicle name, once the controls of the
 * previous vehicle are let go.
 */
#include "scripts/autopilot/PlowTaskPilot.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"

namespace gb {

void PlowTaskPilot::Drive() {
    GameObject* vehicle = PilotDrivenVehicle();
    if (!vehicle) return;
    // Also true on the first frame, before either driver exists.
    if (vehicle != seen_.get()) {
        seen_ = vehicle;
        letGo_.From(plow_.TakeDriver());
        letGo_.From(std::move(driver_));
        return;
    }
    if (letGo_.Busy()) return;
    if (vehicle->name == keys::name::PlowTruck) plow_.Drive(vehicle);
    else DriveHandedOn(vehicle);
}

} // namespace gb
