#pragma once
// Level 1's pilot with a choice of hands: the stick and the HUD's handlers (as --autopilot
// plays) or keys only (as the keyboard proof's script was recorded).
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel1Pilot(RouteDriver::Hands hands);

} // namespace gb
