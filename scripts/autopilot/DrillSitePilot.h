#pragma once
// DrillSitePilot: the driller's and cutter's site (tasks 1 and 5, one course on two layouts).
// It reads the task group's own markers and plays each machine in turn: the driller and the
// cutter drive onto "MainParking" and up to the rock, hold their button and lower the boom
// until the tool meets the rock's top, wait out the work, lift and drive to their own spot;
// the dumper drives onto its spot; the excavator loads the pieces one by one (bucket on a
// piece, boom up, swing right over the dumper, tip, swing back) and parks on "MainParking".
// With Hands::Keys it plays from the keyboard only: the arrows, W and Space drive, the lever
// keys work the arm and E holds the tool's button.
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

namespace gb {

std::unique_ptr<Pilot> MakeDrillSitePilot(const char* taskGroup, RouteDriver::Hands hands = RouteDriver::Hands::Stick);

} // namespace gb
