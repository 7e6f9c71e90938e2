#include "scripts/autopilot/DrillSitePilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeTask1Pilot() { return MakeDrillSitePilot("Task1"); }

} // namespace gb
