// The pilots that play from the keyboard alone (keys, no axis values), whose recorded presses
// are the levels' keyboard scripts (tests/input/*-keyboard.txt, tools/record-keyboard.sh).
#include "scripts/autopilot/CombatPilot.h"
#include "scripts/autopilot/DrillSitePilot.h"
#include "scripts/autopilot/Level1Pilot.h"
#include "scripts/autopilot/Level3Pilot.h"
#include "scripts/autopilot/Level5Pilot.h"
#include "scripts/autopilot/LiftingPilots.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/PlowTaskPilot.h"
#include "scripts/autopilot/RollerPilot.h"

namespace gb {

// Numbers outside 1 to 10 give null, so callers must check. Levels 2 and 8 share one pilot class
// and differ only in the word handed to it.
std::unique_ptr<Pilot> MakeKeyboardLevelPilot(int level) {
    constexpr auto keys = RouteDriver::Hands::Keys;
    switch (level) {
    case 1: return MakeLevel1Pilot(keys);
    case 2: return std::make_unique<RollerPilot>("repair", keys);
    case 3: return MakeLevel3Pilot(keys);
    case 4: return MakeMobileCranePilot(keys);
    case 5: return MakeLevel5Pilot(keys);
    case 6: return MakeMixerTruckPilot(keys);
    case 7: return MakeShelfCranePilot(keys);
    case 8: return std::make_unique<RollerPilot>("paint", keys);
    case 9: return MakeRoofCranePilot(keys);
    case 10: return MakeForkLifterPilot(keys);
    default: return nullptr;
    }
}

// Numbers outside 1 to 5 give null. Tasks 1 and 5 share the drill site pilot, which finds its
// markers under the group named here; it keeps the pointer, so the name must outlive the pilot, as
// a literal does. That factory defaults to the stick, so leaving out keys would still build but
// play differently.
std::unique_ptr<Pilot> MakeKeyboardTaskPilot(int task) {
    constexpr auto keys = RouteDriver::Hands::Keys;
    switch (task) {
    case 1: return MakeDrillSitePilot("Task1", keys);
    case 2: return MakeTask2Pilot(keys);
    case 3: return MakeTowCranePilot(keys);
    case 4: return MakeTask4Pilot(keys);
    case 5: return MakeDrillSitePilot("Task5", keys);
    default: return nullptr;
    }
}

// Takes no number, so unlike the two above it has no null case.
std::unique_ptr<Pilot> MakeKeyboardCombatPilot() { return std::make_unique<CombatPilot>(RouteDriver::Hands::Keys); }

} // namespace gb
