/*
 * Builds level 8's pilot from level 2's RollerPilot class, with the Paint tag instead.
 */
#include "scripts/GameKeys.h"
#include "scripts/autopilot/RollerPilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel8Pilot() { return std::make_unique<RollerPilot>(keys::tag::Paint); }

} // namespace gb
