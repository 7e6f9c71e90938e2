#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel9Pilot() { return nullptr; }

} // namespace gb
