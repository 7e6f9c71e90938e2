#pragma once
// The pilots of levels 6 (the mixer truck) and 10 (the fork lifter) and of site task 3 (the
// tow crane), with the hands they play with: the stick and the HUD's handlers (the levers'
// handlers), or the keyboard alone.
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

namespace gb {

std::unique_ptr<Pilot> MakeMixerTruckPilot(RouteDriver::Hands hands);
std::unique_ptr<Pilot> MakeForkLifterPilot(RouteDriver::Hands hands);
std::unique_ptr<Pilot> MakeTowCranePilot(RouteDriver::Hands hands);

} // namespace gb
