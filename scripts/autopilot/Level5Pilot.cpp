#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel5Pilot() { return nullptr; }

} // namespace gb
