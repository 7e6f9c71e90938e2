/*
 * Builds level 2's pilot, a RollerPilot constructed with the Repair tag.
 */
#include "scripts/GameKeys.h"
#include "scripts/autopilot/RollerPilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel2Pilot() { return std::make_unique<RollerPilot>(keys::tag::Repair); }

} // namespace gb
