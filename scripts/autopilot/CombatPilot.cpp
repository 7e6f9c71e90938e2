#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeCombatPilot() { return nullptr; }

} // namespace gb
