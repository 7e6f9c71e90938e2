// Level 7: the tower crane takes each shelf from the crate pile south-west of its mast and
// sets it in the west aisle, the farthest spot first, so that no load passes over a placed one.
#include "scripts/autopilot/CranePilot.h"
#include "scripts/autopilot/LiftingPilots.h"

#include "scripts/GameKeys.h"

namespace gb {

std::unique_ptr<Pilot> MakeShelfCranePilot(RouteDriver::Hands hands) {
    CraneJob job;
    job.hands = hands;
    job.panel = keys::name::TowerCranePanel;
    job.pick = Spot({-28.6f, 44.0f});
    job.drops = {Spot({-29.52f, 54.44f}), Spot({-30.46f, 50.92f}), Spot({-30.14f, 47.28f})};
    return std::make_unique<CranePilot>(std::move(job));
}

std::unique_ptr<Pilot> MakeLevel7Pilot() { return MakeShelfCranePilot(RouteDriver::Hands::Stick); }

} // namespace gb
