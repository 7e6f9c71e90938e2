#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel3Pilot() { return nullptr; }

} // namespace gb
