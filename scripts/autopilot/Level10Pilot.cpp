#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel10Pilot() { return nullptr; }

} // namespace gb
