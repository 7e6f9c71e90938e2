#pragma once
// CranePilot: works a crane as a player does, through the crane levers' handlers (and, for
// the mobile crane, the HUD pedals and the steering axis to reach its working spot). For
// each load it brings the hook to the pick-up, then the load to its spot: first the boom to
// the wanted tip height (or fully down), then the telescope or trolley to the wanted radius,
// then the swing, in the direction the job says (or the swing first, where the job says so),
// one lever at a time. With Hands::Keys every lever and pedal is a key, held at least
// RouteDriver::kMinHold, and the crane comes to rest within wider tolerances.
// Before it works, it closes the objective panel as a player does (Enter, or a tap on OK).
#include "scripts/autopilot/CraneLevers.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/RouteDriver.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace gb {

struct CraneTarget {
    glm::vec2 at{0.0f};                   // where the hook's load must go, (x, z)
    std::optional<float> tipHeight;       // world height of the boom tip; none: the boom fully down
    int swing = 0;                        // +1 clockwise seen from above, -1 the other way, 0 the shorter
    bool swingFirst = false;              // swing before the boom and the radius (to come down only there)
};

inline CraneTarget Spot(glm::vec2 at, std::optional<float> tipHeight = std::nullopt, int swing = 0,
                        bool swingFirst = false) {
    return {at, tipHeight, swing, swingFirst};
}

struct CraneJob {
    Route approach;                       // the mobile crane's waypoints to its working spot; empty: none
    float rearAxle = -2.8f, wheelbase = 5.6f, maxSteer = 32.0f;
    CraneTarget pick;                     // the same pick-up for every load
    std::vector<CraneTarget> drops;       // one per load
    const char* panel = "MobileCranePanel";
    RouteDriver::Hands hands = RouteDriver::Hands::Stick;
};

class CranePilot : public Pilot {
public:
    explicit CranePilot(CraneJob job) : job_(std::move(job)), levers_(job_.panel, job_.hands) {}
    void Drive() override;

private:
    using Lever = CraneLevers::Lever;
    bool closeObjective();
    bool drive();
    void work();
    bool swing(const CraneTarget& t, glm::vec3 axis, glm::vec3 tipAt, float tolerance);
    CraneTarget target() const;

    CraneJob job_;
    std::unique_ptr<RouteDriver> driver_;
    bool parked_ = false;
    int settle_ = 0;
    CraneLevers levers_;
    double okPressed_ = -1.0;   // when Enter went down, or the finger on OK; below 0: none
    glm::vec2 okAt_{0.0f};
};

} // namespace gb
