/*
 * Task 1 has no pilot here: its factory returns null.
 */
#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeTask1Pilot() { return nullptr; }

} // namespace gb
