#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel1Pilot() { return nullptr; }

} // namespace gb
