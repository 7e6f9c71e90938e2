/*
 * Task 5 has no pilot here: its factory returns null.
 */
#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeTask5Pilot() { return nullptr; }

} // namespace gb
