#include "scripts/autopilot/DrillSitePilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeTask5Pilot() { return MakeDrillSitePilot("Task5"); }

} // namespace gb
