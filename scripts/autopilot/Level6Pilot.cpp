#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel6Pilot() { return nullptr; }

} // namespace gb
