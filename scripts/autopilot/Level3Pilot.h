#pragma once
// Level 3's pilot with a choice of hands: the stick and the panel's levers (as --autopilot
// plays) or keys only (as the keyboard proof's script was recorded).
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel3Pilot(RouteDriver::Hands hands);

} // namespace gb
