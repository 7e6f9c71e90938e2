#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeTask3Pilot() { return nullptr; }

} // namespace gb
