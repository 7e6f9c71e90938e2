/*
 * Without a hands argument, task 4 gets null, no pilot.
 */
#include "scripts/autopilot/Pilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeTask4Pilot() { return nullptr; }

} // namespace gb
