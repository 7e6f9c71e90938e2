// Level 9: the tower crane takes each roof section from the crate pile east of its mast,
// raises it above the beams (boom tip 21.6 m up, the hook 13 m below), and sets it on the
// west, the middle and then the east third of the roof; it swings back before it comes down.
#include "scripts/autopilot/CranePilot.h"
#include "scripts/autopilot/LiftingPilots.h"

#include "scripts/GameKeys.h"

namespace gb {

std::unique_ptr<Pilot> MakeRoofCranePilot(RouteDriver::Hands hands) {
    constexpr float kTipHeight = 21.6f;
    CraneJob job;
    job.hands = hands;
    job.panel = keys::name::TowerCranePanel;
    job.pick = Spot({-8.0f, 50.0f}, std::nullopt, 0, true);
    job.drops = {Spot({-30.5f, 50.0f}, kTipHeight), Spot({-16.0f, 59.5f}, kTipHeight), Spot({-9.5f, 46.0f}, kTipHeight)};
    return std::make_unique<CranePilot>(std::move(job));
}

std::unique_ptr<Pilot> MakeLevel9Pilot() { return MakeRoofCranePilot(RouteDriver::Hands::Stick); }

} // namespace gb
