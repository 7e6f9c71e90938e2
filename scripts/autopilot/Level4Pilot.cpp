#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel4Pilot() { return nullptr; }

} // namespace gb
