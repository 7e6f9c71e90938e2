// Level 4: drive the mobile crane from the level-2 spawn to its spot east of the
// supermarket, then lift each pillar from the yard north of it and swing it west, past the
// building's north-east corner pillar, to its spot in the inner row.
#include "scripts/autopilot/CranePilot.h"
#include "scripts/autopilot/LiftingPilots.h"

namespace gb {

std::unique_ptr<Pilot> MakeMobileCranePilot(RouteDriver::Hands hands) {
    CraneJob job;
    job.hands = hands;
    job.approach = {{0.0f, 10.0f}, {0.0f, 22.0f}, {-2.0f, 34.0f}, {-2.0f, 47.7f}};
    job.pick = Spot({-2.0f, 61.5f});
    job.drops = {Spot({-13.0f, 46.5f}), Spot({-13.5f, 50.0f}), Spot({-13.0f, 53.5f})};
    return std::make_unique<CranePilot>(std::move(job));
}

std::unique_ptr<Pilot> MakeLevel4Pilot() { return MakeMobileCranePilot(RouteDriver::Hands::Stick); }

} // namespace gb
