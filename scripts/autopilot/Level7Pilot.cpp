#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel7Pilot() { return nullptr; }

} // namespace gb
