/*
 * Without a hands argument, task 2 gets null, no pilot.
 */
#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeTask2Pilot() { return nullptr; }

} // namespace gb
