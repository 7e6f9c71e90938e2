#pragma once
// The pilots of levels 4 (the mobile crane), 6 (the mixer truck), 7 and 9 (the tower crane's
// shelves and roof), 10 (the fork lifter) and of site task 3 (the tow crane), with the hands
// they play with: the stick and the HUD's handlers (the levers' handlers), or the keyboard alone.
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

namespace gb {

std::unique_ptr<Pilot> MakeMobileCranePilot(RouteDriver::Hands hands);
std::unique_ptr<Pilot> MakeShelfCranePilot(RouteDriver::Hands hands);
std::unique_ptr<Pilot> MakeRoofCranePilot(RouteDriver::Hands hands);
std::unique_ptr<Pilot> MakeMixerTruckPilot(RouteDriver::Hands hands);
std::unique_ptr<Pilot> MakeForkLifterPilot(RouteDriver::Hands hands);
std::unique_ptr<Pilot> MakeTowCranePilot(RouteDriver::Hands hands);

} // namespace gb
