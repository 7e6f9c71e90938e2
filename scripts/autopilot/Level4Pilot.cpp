// Level 4: drive the mobile crane from the level-2 spawn to its spot east of the
// supermarket, then lift each pillar from the yard (east) and swing it, by the north so the
// load passes between the building's corner pillars, to its spot in the inner row (west).
#include "scripts/autopilot/CranePilot.h"

namespace gb {

std::unique_ptr<Pilot> MakeLevel4Pilot() {
    CraneJob job;
    job.approach = {{0.0f, 10.0f}, {0.0f, 22.0f}, {-2.0f, 34.0f}, {-2.0f, 47.7f}};
    job.pick = Spot({7.5f, 50.0f}, std::nullopt, 1);
    job.drops = {Spot({-13.0f, 46.5f}, std::nullopt, -1), Spot({-13.5f, 50.0f}, std::nullopt, -1),
                 Spot({-13.0f, 53.5f}, std::nullopt, -1)};
    return std::make_unique<CranePilot>(std::move(job));
}

} // namespace gb
